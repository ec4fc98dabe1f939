#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "error_box_catcher.h"
#include "core/window_place.h"
#include "maker_settings.h"
#include "ui/infobox_unit.h"

namespace {

core::Point CentreOf(const QScreen* screen, const QWidget& window)
{
    const QRect area = screen->geometry();
    return core::CentredOrigin({area.x(), area.y(), area.width(), area.height()}, window.width(),
                               window.height());
}

class InfoBox : public testing::Test {
protected:
    void ShowActive()
    {
        box.ShowInfo();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    }

    TAboutBox box;
};

}  // namespace

TEST_F(InfoBox, IsAFixedToolWindowOnTopWithTheCloseBoxOnly)
{
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(box.size(), QSize(298, 212));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_EQ(box.windowType(), Qt::Tool);  // no taskbar button
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // Qt adds the system menu itself: the close box lives in it on Windows.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(box.isHidden());
}

TEST_F(InfoBox, NoteHoldsTheEightLinesEachEndingInABlank)
{
    const QStringList expected = {
        "Vielen Dank, dass Sie dieses ", "Programm testen und nutzen. ",
        "Ich würde mich über ",          "Anregungen und ",
        "Verbesserungsvorschläge ",      "freuen. Die Nutzung dieses ",
        "Programmes geschieht auf ",     "eigenes Risiko. ",
    };
    EXPECT_EQ(box.Memo1->toPlainText().split(QLatin1Char('\n')), expected);
    EXPECT_FALSE(box.Memo1->isReadOnly());
    EXPECT_EQ(box.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(box.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box.Memo1->palette().color(QPalette::Text), QColor(0x00, 0x00, 0x80));
}

// Each of the eight lines shows as one line of the box, without a word
// broken off onto a line of its own and without scrolling sideways.
TEST_F(InfoBox, NoteShowsEachOfItsLinesWhole)
{
    box.ShowInfo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTextDocument* note = box.Memo1->document();
    for (QTextBlock line = note->begin(); line.isValid(); line = line.next()) {
        SCOPED_TRACE(line.text().toStdString());
        note->documentLayout()->blockBoundingRect(line);  // lays out lines below the visible part too
        EXPECT_EQ(line.layout()->lineCount(), 1);
    }
    EXPECT_FALSE(box.Memo1->horizontalScrollBar()->isVisible());
    EXPECT_EQ(box.Memo1->font().family(), QStringLiteral("MS Sans Serif"));
}

TEST_F(InfoBox, MakerTextsAreBlueAndFitTheirLabels)
{
    EXPECT_EQ(box.Copyright->text(), QString::fromUtf8(maker::kCredit));
    EXPECT_EQ(box.Label1->text(), QString::fromUtf8(maker::kWebAddress));
    EXPECT_EQ(box.Label2->text(), QString::fromUtf8(maker::kMailAddress));
    EXPECT_EQ(box.Copyright->geometry(), QRect(76, 112, 129, 13));
    EXPECT_TRUE(box.Copyright->alignment() & Qt::AlignHCenter);

    for (QLabel* label : {box.Copyright, box.Label1, box.Label2}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
        EXPECT_EQ(label->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(label->font().pointSize(), 8);
        // Nothing of the text is cut off.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_TRUE(box.Panel1->contentsRect().contains(label->geometry()));
    }
    for (QLabel* link : {box.Label1, box.Label2}) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_FALSE(box.Copyright->font().underline());
}

TEST_F(InfoBox, LogoIsTheFullPicture)
{
    ASSERT_NE(box.ProgramIcon->pixmap().isNull(), true);
    EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(100, 100));
    EXPECT_EQ(box.ProgramIcon->geometry(), QRect(8, 8, 100, 100));
}

TEST(LinkUrls, WebAddressGetsHttpUnlessItNamesAScheme)
{
    const struct {
        const char* address;
        const char* url;
    } cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"example.org/seite?a=1", "http://example.org/seite?a=1"},
        {"https://www.example.org/", "https://www.example.org/"},
        {"http://www.example.org", "http://www.example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ui::WebLinkUrl(QString::fromUtf8(c.address)).toString(QUrl::FullyEncoded),
                  QString::fromUtf8(c.url));
    }
}

TEST(LinkUrls, MailLinkCarriesTheSubjectAndIsEncoded)
{
    const struct {
        const char* address;
        const char* url;
    } cases[] = {
        {"feedback@example.org", "mailto:feedback@example.org?subject=Ruhewacht"},
        {"a+b@example.org", "mailto:a+b@example.org?subject=Ruhewacht"},
        // Characters that would start a query or fragment stay in the address.
        {"x?y#z@example.org", "mailto:x%3Fy%23z@example.org?subject=Ruhewacht"},
        {"jörg@example.org", "mailto:j%C3%B6rg@example.org?subject=Ruhewacht"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ui::MailLinkUrl(QString::fromUtf8(c.address)).toString(QUrl::FullyEncoded),
                  QString::fromUtf8(c.url));
    }
}

namespace {

// Both links as the opener receives them and as the error box names them.
QString WebLink() { return QStringLiteral("http://") + QString::fromUtf8(maker::kWebAddress); }
QString MailLink()
{
    return QStringLiteral("mailto:") + QString::fromUtf8(maker::kMailAddress) + QStringLiteral("?subject=Ruhewacht");
}

// A desktop whose xdg-open is the given shell script, first on PATH while the
// object lives. The script finds its folder in $DIR, and records what it was
// asked to open there with `record`.
class StandInOpener {
public:
    explicit StandInOpener(const QByteArray& body) : path_(qgetenv("PATH"))
    {
        const QString script = dir_.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nDIR='" + dir_.path().toUtf8() + "'\n" +
                   "record() { printf '%s\\n' \"$1\" >> \"$DIR/asked\"; }\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toUtf8() + ':' + path_);
    }
    // A desktop without any opener: PATH names an empty folder only.
    struct None {};
    explicit StandInOpener(None) : path_(qgetenv("PATH")) { qputenv("PATH", dir_.path().toUtf8()); }
    ~StandInOpener() { qputenv("PATH", path_); }

    // What the opener recorded, one entry per line it wrote.
    QStringList asked() const
    {
        QFile file(dir_.filePath(QStringLiteral("asked")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

// The openers run side by side and may end in either order.
std::string AnyOrder(QStringList texts)
{
    texts.sort();
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// Waits until no opener the window started is still running and what it
// reported has been shown.
bool OpenersDone(const TAboutBox& box)
{
    const bool done = QTest::qWaitFor([&] { return box.findChildren<QProcess*>().isEmpty(); }, 10000);
    QCoreApplication::processEvents();
    return done;
}

}  // namespace

TEST_F(InfoBox, ClickingALinkHandsItToTheOpenerAsItsOneArgument)
{
    StandInOpener desktop("record \"$@\"; [ $# -eq 1 ] || exit 9; exit 0");
    ShowActive();
    ErrorBoxCatcher boxes;
    QTest::mouseClick(box.Label1, Qt::LeftButton);
    QTest::mouseClick(box.Label2, Qt::LeftButton);
    ASSERT_TRUE(OpenersDone(box));
    EXPECT_EQ(AnyOrder(desktop.asked()), AnyOrder({WebLink(), MailLink()}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(InfoBox, OnlyALeftReleaseOverTheLinkCounts)
{
    StandInOpener desktop("record \"$1\"");
    ShowActive();
    QTest::mouseClick(box.Label1, Qt::RightButton);
    QTest::mouseClick(box.Label2, Qt::MiddleButton);
    // Pressed on the link, let go beside it: the user changed their mind.
    QTest::mousePress(box.Label1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(box.Label1, Qt::LeftButton, {}, QPoint(box.Label1->width() + 20, 2));
    // A real click afterwards: its link is opened after anything the clicks
    // before would have opened.
    QTest::mouseClick(box.Label1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.asked().isEmpty(); }, 10000));
    ASSERT_TRUE(OpenersDone(box));
    EXPECT_EQ(AnyOrder(desktop.asked()), AnyOrder({WebLink()}));
}

// An opener that finds nothing to open the link with ends with status 3 or
// 4; one that is missing or dies is no better.
TEST_F(InfoBox, LinkThatCannotBeOpenedIsReported)
{
    const struct {
        const char* desktop;
        std::optional<QByteArray> opener;
    } cases[] = {
        {"no program for the link", QByteArray("record \"$1\"; exit 3")},
        {"opener failed", QByteArray("record \"$1\"; exit 4")},
        {"opener killed", QByteArray("record \"$1\"; kill -9 $$")},
        {"no opener at all", std::nullopt},
    };
    ShowActive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        std::optional<StandInOpener> desktop;
        if (c.opener)
            desktop.emplace(*c.opener);
        else
            desktop.emplace(StandInOpener::None{});
        ErrorBoxCatcher boxes;
        for (QLabel* link : {box.Label1, box.Label2})
            QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_TRUE(OpenersDone(box));
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.seen().size() >= 2; }, 5000));
        ASSERT_EQ(boxes.seen().size(), std::size_t{2});
        QStringList texts;
        for (const ErrorBoxCatcher::Seen& seen : boxes.seen()) {
            EXPECT_EQ(seen.title, QCoreApplication::applicationName());
            EXPECT_EQ(seen.icon, QMessageBox::Critical);
            texts << seen.text;
        }
        const auto message = [](const QString& link) {
            return QStringLiteral("Der Link „") + link + QStringLiteral("“ konnte nicht geöffnet werden.");
        };
        EXPECT_EQ(AnyOrder(texts), AnyOrder({message(WebLink()), message(MailLink())}));
        if (c.opener) {
            EXPECT_EQ(AnyOrder(desktop->asked()), AnyOrder({WebLink(), MailLink()}));
        }
        EXPECT_TRUE(box.isVisible());
    }
}

// The window goes on while the opener runs, and hears of its failure later.
TEST_F(InfoBox, OpenerIsNotWaitedFor)
{
    StandInOpener desktop(": >\"$DIR/started\"; while [ ! -e \"$DIR/go\" ]; do sleep 0.05; done; exit 3");
    ShowActive();
    ErrorBoxCatcher boxes;
    QTest::mouseClick(box.Label1, Qt::LeftButton);
    // The opener runs, waiting to be let go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(desktop.file(QStringLiteral("started"))); }, 10000));
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_FALSE(box.findChildren<QProcess*>().isEmpty());  // still running
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    EXPECT_TRUE(box.isHidden());

    QFile(desktop.file(QStringLiteral("go"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen().empty(); }, 10000));
    EXPECT_EQ(AnyOrder(boxes.texts()),
              AnyOrder({QStringLiteral("Der Link „") + WebLink() + QStringLiteral("“ konnte nicht geöffnet werden.")}));
}

TEST_F(InfoBox, FirstShownCentredOnTheScreenInUse)
{
    QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 2) << "the cases run on two screens";
    QScreen* other = screens.at(1) == QGuiApplication::primaryScreen() ? screens.at(0) : screens.at(1);

    // Without an active window: the primary screen.
    box.ShowInfo();
    EXPECT_TRUE(box.isVisible());
    const core::Point primary = CentreOf(QGuiApplication::primaryScreen(), box);
    EXPECT_EQ(box.pos(), QPoint(primary.x, primary.y));

    // With the active window on the other screen: that one.
    QWidget main;
    main.setScreen(other);
    main.setGeometry(other->geometry().adjusted(10, 10, -400, -300));
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_EQ(main.screen(), other);
    TAboutBox second;
    second.ShowInfo();
    const core::Point centre = CentreOf(other, second);
    EXPECT_EQ(second.pos(), QPoint(centre.x, centre.y));
}

// That it is not activated either is a matter of the X server: focus_test.
TEST_F(InfoBox, ShowingItAgainWhileVisibleDoesNotMoveIt)
{
    box.ShowInfo();
    box.move(40, 50);  // dragged by the user
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.windowHandle()->framePosition() == QPoint(40, 50); }, 5000));
    box.ShowInfo();
    EXPECT_EQ(box.pos(), QPoint(40, 50));
}

TEST_F(InfoBox, ReappearsWhereItWasLeft)
{
    ShowActive();
    box.move(40, 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.windowHandle()->framePosition() == QPoint(40, 50); }, 5000));
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    ASSERT_TRUE(box.isHidden());

    box.ShowInfo();
    EXPECT_EQ(box.pos(), QPoint(40, 50));
}

TEST_F(InfoBox, OkAndTheCloseBoxOnlyHideIt)
{
    QPointer<TAboutBox> alive(&box);
    ShowActive();
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    EXPECT_TRUE(box.isHidden());

    box.ShowInfo();
    ASSERT_TRUE(box.isVisible());
    box.close();  // what the close box does
    EXPECT_TRUE(box.isHidden());
    EXPECT_FALSE(alive.isNull());

    box.ShowInfo();
    EXPECT_TRUE(box.isVisible());
}

TEST_F(InfoBox, FocusStartsInTheNoteAndTabGoesBetweenNoteAndOk)
{
    ShowActive();
    EXPECT_EQ(QApplication::focusWidget(), box.Memo1);
    const QString note = box.Memo1->toPlainText();

    QTest::keyClick(box.Memo1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box.OKButton);
    QTest::keyClick(box.OKButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box.Memo1);
    QTest::keyClick(box.Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), box.OKButton);
    EXPECT_EQ(box.Memo1->toPlainText(), note);  // no tab typed into the note
}

TEST_F(InfoBox, KeysInTheNoteNeverCloseTheWindow)
{
    ShowActive();
    box.Memo1->moveCursor(QTextCursor::End);
    const QString note = box.Memo1->toPlainText();

    QTest::keyClick(box.Memo1, Qt::Key_Escape);
    QTest::keyClick(box.Memo1, Qt::Key_Return);
    QTest::keyClick(box.Memo1, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(box.Memo1, Qt::Key_Space);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Memo1->toPlainText(), note + QStringLiteral("\n\n "));
}

TEST(InfoBoxKeys, OkButtonTakesEnterAndSpaceButNotEscape)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool hides;
    } cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAboutBox box;
        EXPECT_TRUE(box.OKButton->isDefault());  // drawn with the default frame
        box.ShowInfo();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.OKButton->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box.OKButton);
        QTest::keyClick(box.OKButton, c.key, c.modifiers);
        EXPECT_EQ(box.isHidden(), c.hides);
    }
}
