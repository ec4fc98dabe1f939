// The copy button puts the details report on the X clipboard; another
// program reads it back, as a word processor pasting it would.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "ui/Unit1.h"
#include "ui/application_setup.h"
#include "ui/report_clipboard.h"

namespace {

// What another program gets from the clipboard in the given format. The
// process runs while this one's event loop goes on, since the clipboard's
// owner has to answer the request.
QByteArray Paste(const QString& target)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                          QStringLiteral("clipboard"), QStringLiteral("-t"), target});
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000)) {
        xclip.kill();
        xclip.waitForFinished();
        qWarning("xclip did not finish");
        return {};
    }
    if (xclip.exitCode() != 0)
        qWarning() << "xclip:" << xclip.readAllStandardError();
    return xclip.readAllStandardOutput();
}

const QStringList kReportAfter122 = {
    QStringLiteral("Details der Quotientlingsberechnung"),
    QString(),
    QStringLiteral("Note1 : 1"),
    QStringLiteral("Note2 : 2"),
    QStringLiteral("Note3 : 0"),
    QStringLiteral("Note4 : 0"),
    QStringLiteral("Note5 : 0"),
    QStringLiteral("Note6 : 0"),
    QString(),
    QStringLiteral("Gesamtzahl   : 3"),
    QStringLiteral("Quotientling : 1,67"),
};

// After one more grade, a 6.
const QStringList kReportAfter1226 = {
    QStringLiteral("Details der Quotientlingsberechnung"),
    QString(),
    QStringLiteral("Note1 : 1"),
    QStringLiteral("Note2 : 2"),
    QStringLiteral("Note3 : 0"),
    QStringLiteral("Note4 : 0"),
    QStringLiteral("Note5 : 0"),
    QStringLiteral("Note6 : 1"),
    QString(),
    QStringLiteral("Gesamtzahl   : 4"),
    QStringLiteral("Quotientling : 2,75"),
};

// Another program takes the clipboard with `text`, as a user copying
// something elsewhere; xclip stays behind holding it until the clipboard is
// taken again.
bool OtherProgramCopies(const QByteArray& text)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    xclip.write(text);
    xclip.closeWriteChannel();
    return QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000) && xclip.exitCode() == 0;
}

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        QGuiApplication::clipboard()->clear();
        form = std::make_unique<TForm1>();
        form->ShowCentred();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void reportAfterTypingGoesOutAsTextAndRichText()
    {
        // The start text is selected, so the grades replace it.
        QTest::keyClicks(form->Edit1, QStringLiteral("122"));
        if (!form->rundenCB->isChecked())
            QTest::mouseClick(form->rundenCB, Qt::LeftButton);
        QVERIFY(form->rundenCB->isChecked());
        QCOMPARE(form->dezimal->currentText(), QStringLiteral("2"));
        QCOMPARE(form->ergebnisLB->text(), QStringLiteral("1,67"));

        QTest::mouseClick(form->kopierenBtn, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->Edit1);

        QCOMPARE(QString::fromUtf8(Paste(QStringLiteral("UTF8_STRING"))), kReportAfter122.join(QLatin1Char('\n')));

        const QString html = QString::fromUtf8(Paste(QStringLiteral("text/html")));
        QVERIFY2(html.contains(QStringLiteral("font-family: Arial, 'Liberation Sans', Helvetica, sans-serif; "
                                              "font-size: 11pt")),
                 qPrintable(html));
        QTextDocument pasted;
        pasted.setHtml(html);
        QCOMPARE(pasted.toPlainText().split(QLatin1Char('\n')), kReportAfter122);

        // A word processor that takes RTF gets the lines in Arial 11 pt (22 half points).
        const QString rtf = QString::fromUtf8(Paste(QStringLiteral("text/rtf")));
        QVERIFY2(rtf.startsWith(QStringLiteral("{\\rtf1")) && rtf.contains(QStringLiteral("\\fcharset0 Arial;")) &&
                     rtf.contains(QStringLiteral("\\fs22 Details der Quotientlingsberechnung\\par\r\n")) &&
                     rtf.endsWith(QStringLiteral("Quotientling : 1,67}")),
                 qPrintable(rtf));
    }

    // Every program asks for the text by a name of its own: GTK programs and
    // browsers for "text/plain;charset=utf-8" first, older X programs for
    // STRING or TEXT. Each name offered for plain text gives the report.
    void everyTextTargetGivesTheReport()
    {
        QTest::keyClicks(form->Edit1, QStringLiteral("122"));
        QTest::mouseClick(form->rundenCB, Qt::LeftButton);  // rounds: 1,67
        QTest::mouseClick(form->kopierenBtn, Qt::LeftButton);

        const QStringList offered =
            QString::fromLatin1(Paste(QStringLiteral("TARGETS"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const char* needed : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING"})
            QVERIFY2(offered.contains(QLatin1String(needed)), qPrintable(needed + (" not in " + offered.join(' '))));

        const QStringList plainTextNames = {QStringLiteral("UTF8_STRING"), QStringLiteral("STRING"),
                                            QStringLiteral("TEXT"), QStringLiteral("COMPOUND_TEXT")};
        int read = 0;
        for (const QString& target : offered) {
            if (!plainTextNames.contains(target) && !target.startsWith(QLatin1String("text/plain")))
                continue;
            const QString pasted = QString::fromUtf8(Paste(target));
            QVERIFY2(pasted == kReportAfter122.join(QLatin1Char('\n')), qPrintable(target + QLatin1String(": ") + pasted));
            ++read;
        }
        QVERIFY(read >= 4);
    }

    // Each press copies once, the report as it stands then: also after
    // typing on, and after another program took the clipboard meanwhile.
    void everyPressCopiesTheReportAsItStands()
    {
        QTest::keyClicks(form->Edit1, QStringLiteral("122"));
        QTest::mouseClick(form->rundenCB, Qt::LeftButton);  // rounds: 1,67
        QTest::mouseClick(form->kopierenBtn, Qt::LeftButton);
        QCOMPARE(QString::fromUtf8(Paste(QStringLiteral("UTF8_STRING"))), kReportAfter122.join(QLatin1Char('\n')));

        // The switch left the grades selected: the 6 goes after them.
        QTest::keyClick(form->Edit1, Qt::Key_End);
        QTest::keyClicks(form->Edit1, QStringLiteral("6"));
        QTest::mouseClick(form->kopierenBtn, Qt::LeftButton);
        QCOMPARE(QString::fromUtf8(Paste(QStringLiteral("UTF8_STRING"))), kReportAfter1226.join(QLatin1Char('\n')));

        QVERIFY(OtherProgramCopies("fremd"));
        // The window has heard that it no longer holds the clipboard.
        QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());
        QCOMPARE(Paste(QStringLiteral("UTF8_STRING")), QByteArray("fremd"));
        QTest::mouseClick(form->kopierenBtn, Qt::LeftButton);
        QCOMPARE(QString::fromUtf8(Paste(QStringLiteral("UTF8_STRING"))), kReportAfter1226.join(QLatin1Char('\n')));
    }

    void startReportIsOneLine()
    {
        form->kopierenBtn->click();
        QCOMPARE(QString::fromUtf8(Paste(QStringLiteral("UTF8_STRING"))),
                 QStringLiteral("Details der Quotientlingsberechnung:"));
    }

    // Text that means something in HTML must arrive as the characters typed,
    // and runs of blanks must keep their width.
    void richTextKeepsEveryCharacter_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("report") << kReportAfter122;
        QTest::newRow("markup") << QStringList{QStringLiteral("<b>fett</b> & \"zitiert\" 'so'"),
                                               QStringLiteral("a < b > c &amp;")};
        QTest::newRow("blanks") << QStringList{QStringLiteral("  zwei vorn"), QStringLiteral("drei   innen"),
                                               QStringLiteral("hinten  ")};
        QTest::newRow("umlauts") << QStringList{QStringLiteral("Größe ü ß €")};
    }
    void richTextKeepsEveryCharacter()
    {
        QFETCH(QStringList, lines);
        QTextDocument document;
        document.setHtml(ui::ReportHtml(lines));
        // Plain text turns line breaks into "\n" and hard blanks into blanks.
        QCOMPARE(document.toPlainText().split(QLatin1Char('\n')), lines);

        const QFont font = document.begin().charFormat().font();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSizeF(), 11.0);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::SetUpApplication(app, argv[0]);
    ClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "clipboard_test.moc"
