#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

#include "error_box_catcher.h"
#include "core/window_place.h"
#include "maker_settings.h"
#include "ui/infobox_unit.h"
#include "url_recorder.h"

namespace {

// What the user sees of an error box.
struct SeenBox {
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

// Runs `action` and reads the modal box it opens, then closes that box with
// its OK button. Empty when no box appeared.
template <typename Action>
std::optional<SeenBox> ReadErrorBox(Action action)
{
    ErrorBoxCatcher boxes;
    action();
    if (boxes.seen().empty())
        return std::nullopt;
    const ErrorBoxCatcher::Seen& box = boxes.seen().front();
    return SeenBox{box.title, box.icon, box.text};
}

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

TEST_F(InfoBox, ClickingALinkOpensItsAddress)
{
    const QString web = QStringLiteral("http://") + QString::fromUtf8(maker::kWebAddress);
    const QString mail =
        QStringLiteral("mailto:") + QString::fromUtf8(maker::kMailAddress) + QStringLiteral("?subject=Ruhewacht");
    ShowActive();
    UrlRecorder desktop({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")});

    const auto noBox = ReadErrorBox([&] {
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        QTest::mouseClick(box.Label2, Qt::LeftButton);
    });
    EXPECT_FALSE(noBox.has_value());
    EXPECT_EQ(desktop.opened, QStringList({web, mail}));
}

TEST_F(InfoBox, OnlyALeftReleaseOverTheLinkCounts)
{
    ShowActive();
    UrlRecorder desktop({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")});

    QTest::mouseClick(box.Label1, Qt::RightButton);
    QTest::mouseClick(box.Label2, Qt::MiddleButton);
    // Pressed on the link, let go beside it: the user changed their mind.
    QTest::mousePress(box.Label1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(box.Label1, Qt::LeftButton, {}, QPoint(box.Label1->width() + 20, 2));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(InfoBox, LinkThatCannotBeOpenedIsReported)
{
    const struct {
        QLabel* label;
        QString link;
    } cases[] = {
        {box.Label1, QStringLiteral("http://") + QString::fromUtf8(maker::kWebAddress)},
        {box.Label2, QStringLiteral("mailto:") + QString::fromUtf8(maker::kMailAddress) +
                         QStringLiteral("?subject=Ruhewacht")},
    };
    QStringList asked;
    box.SetLinkOpener([&](const QUrl& url) {
        asked << url.toString();
        return false;  // no browser, no mail program
    });
    ShowActive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const auto seen = ReadErrorBox([&] { QTest::mouseClick(c.label, Qt::LeftButton); });
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->caption, QCoreApplication::applicationName());
        EXPECT_EQ(seen->icon, QMessageBox::Critical);
        EXPECT_EQ(seen->text, QStringLiteral("Der Link „") + c.link + QStringLiteral("“ konnte nicht geöffnet werden."));
        EXPECT_TRUE(box.isVisible());
    }
    EXPECT_EQ(asked.size(), 2);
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
    QTest::qWait(20);
    box.ShowInfo();
    EXPECT_EQ(box.pos(), QPoint(40, 50));
}

TEST_F(InfoBox, ReappearsWhereItWasLeft)
{
    ShowActive();
    box.move(40, 50);
    QTest::qWait(20);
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
