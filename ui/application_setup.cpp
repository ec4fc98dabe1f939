#include "application_setup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QProxyStyle>
#include <QStyleFactory>

#include "core/app_title.h"
#include "modal_stacking.h"
#include "pictures.h"
#include "utf16_text.h"

namespace ui {

namespace {

// Tool tips appear half a second after the mouse comes to rest.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void SetUpApplication(QApplication& app, const char* programPath)
{
    QCoreApplication::setApplicationName(FromUtf8(core::ApplicationTitle(programPath ? programPath : "")));

    auto* style = new ClassicStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());

    // The windows were laid out for these faces; where they are missing, the
    // metric-compatible Liberation fonts keep texts from being clipped.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    app.setWindowIcon(ProgramIcon());
    LoadGermanQtTranslations(app);
    ModalStacking::Install(app);
}

bool LoadGermanQtTranslations(QApplication& app)
{
    // Owned by the application, so it lives as long as the dialogs using it.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace ui
