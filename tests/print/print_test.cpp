// Printing the details report through a real print dialog and a real CUPS
// scheduler with a virtual PDF printer, then reading the paper back from the
// PDF that comes out. Started by private-cups.sh, which supplies the
// scheduler (CUPS_SERVER) and the output directory (QUOTIENTLING_PDF_OUT).

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "error_box_catcher.h"
#include "core/core_error.h"
#include "core/messages.h"
#include "core/window_place.h"
#include "ui/Unit1.h"
#include "ui/application_setup.h"
#include "ui/print_dialog.h"
#include "ui/report_printer.h"

namespace {

constexpr double kPointsPerInch = 72.0;

QString FromCore(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qWarning() << program << args << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfOut() { return qEnvironmentVariable("QUOTIENTLING_PDF_OUT"); }

QStringList PdfFiles()
{
    return QDir(PdfOut()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// The PDF the virtual printer makes of the next job: the first new file that
// is complete, i.e. pdfinfo can read it.
QString WaitForNewPdf(const QStringList& before)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        for (const QString& name : PdfFiles()) {
            if (before.contains(name))
                continue;
            const QString path = QDir(PdfOut()).filePath(name);
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {path});
            if (info.waitForFinished(10000) && info.exitCode() == 0)
                return path;
        }
        QTest::qWait(200);
    }
    return {};
}

// The title of a printed document. The virtual printer passes it through
// PostScript, whose document comments quote strings in parentheses, and keeps
// them: "(Quotientling-Details)", just like its author "(root)".
QString JobTitle(const QString& path);

QString PdfInfo(const QString& path, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(Run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

QString JobTitle(const QString& path)
{
    QString title = PdfInfo(path, QStringLiteral("Title"));
    if (title.startsWith(QLatin1Char('(')) && title.endsWith(QLatin1Char(')')))
        title = title.mid(1, title.size() - 2);
    return title;
}

// The first word of a page as pdftotext -bbox sees it: its left and top edge
// in points from the top-left corner of the paper.
QPointF FirstWordCorner(const QString& path, int page = 1)
{
    const QString xhtml = Run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    const auto match = word.match(xhtml);
    if (!match.hasMatch())
        return {-1, -1};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// The top-left corner of the ink on a rendered page, in points.
QPointF InkCorner(const QImage& page, int dpi)
{
    int left = page.width(), top = page.height();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    return {left * kPointsPerInch / dpi, top * kPointsPerInch / dpi};
}

// The text of one page of a PDF whose text is real text.
QStringList PageText(const QString& path, int page)
{
    const QString text = Run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty() && simplified != QStringLiteral("\f"))
            lines << simplified;
    }
    return lines;
}

QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    return lines;
}

// Sends the job of an accepted print dialog into a PDF file instead of the
// chosen printer; the dialog's own settings are taken over on accepting, so
// this has to come after them.
void SendToFile(QPrintDialog& dialog, const QString& path)
{
    QObject::connect(&dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), &dialog, [path](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    });
}

QString ErrorText(std::string_view message) { return FromCore(message) + QLatin1Char('.'); }

// Answers the next print dialog: lets `look` inspect it while it is open, then
// presses OK or Cancel.
class PrintDialogAnswer : public QObject {
public:
    explicit PrintDialogAnswer(bool accept, std::function<void(QPrintDialog&)> look = {})
    {
        connect(&timer_, &QTimer::timeout, this, [this, accept, look] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer_.stop();
            seen = true;
            if (look)
                look(*dialog);
            accept ? dialog->accept() : dialog->reject();
        });
        timer_.start(20);
    }
    bool seen = false;

private:
    QTimer timer_;
};

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QTemporaryDir scratch;

    void typeGrades(const QString& grades)
    {
        form->Edit1->setFocus(Qt::MouseFocusReason);
        form->Edit1->selectAll();
        QTest::keyClicks(form->Edit1, grades);
    }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void dialogOffersPrinterPropertiesAndCopiesOnly();
    void dialogStandsCentredOneThirdDown();
    void cancelledDialogPrintsNothing();
    void shortReportPrintsOnOnePageWithItsMargins();
    void longReportGoesOnAsManyPagesAsItNeeds();
    void everyLineIsPrintedOnceAcrossPageBreaks_data();
    void everyLineIsPrintedOnceAcrossPageBreaks();
    void smallPages_data();
    void smallPages();
    void printerTakenAwayIsInvalid();
    void unwritableJobIsReported();
    void secondPressWhilePrintingIsRefused();
    void noDefaultPrinter();
};

void PrintTest::dialogOffersPrinterPropertiesAndCopiesOnly()
{
    PrintDialogAnswer answer(false, [](QPrintDialog& dialog) {
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintToFile));
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));

        // What the user sees: the printer list holds the printer but no
        // "print to file" entry; copies and properties can be used; of the
        // range choices only "all" is open.
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        QVERIFY(printers->isEnabled());
        QVERIFY(printers->findText(QStringLiteral("QuotientlingPDF")) >= 0);
        for (int i = 0; i < printers->count(); ++i)
            QVERIFY2(!printers->itemText(i).contains(QStringLiteral("File"), Qt::CaseInsensitive),
                     qPrintable(printers->itemText(i)));
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        QVERIFY(copies);
        QVERIFY(copies->isEnabled());
        auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
        QVERIFY(properties);
        QVERIFY(properties->isEnabled());
        QVERIFY(!copies->isHidden());
        // A choice of the range group (on the options page) is offered when
        // neither it nor its group is hidden and it is enabled.
        auto* ranges = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
        QVERIFY(ranges);
        for (const char* range : {"printRange", "pagesRadioButton", "printSelection", "printCurrentPage"}) {
            auto* button = dialog.findChild<QRadioButton*>(QLatin1String(range));
            QVERIFY2(button, range);
            QVERIFY2(ranges->isHidden() || button->isHidden() || !button->isEnabled(), range);
        }
        auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("printAll"));
        QVERIFY(all && all->isChecked());
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    });
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(!ui::ExecPrintDialog(printer, form.get()));
    QVERIFY(answer.seen);
}

void PrintTest::dialogStandsCentredOneThirdDown()
{
    QRect where;
    QRect screenArea;
    PrintDialogAnswer answer(false, [&](QPrintDialog& dialog) {
        where = dialog.frameGeometry();
        screenArea = dialog.screen()->availableGeometry();
    });
    QPrinter printer(QPrinter::HighResolution);
    ui::ExecPrintDialog(printer, form.get());
    QVERIFY(answer.seen);
    const core::Point expected = core::DialogOrigin(
        {screenArea.x(), screenArea.y(), screenArea.width(), screenArea.height()}, where.width(), where.height());
    QCOMPARE(where.topLeft(), QPoint(expected.x, expected.y));
    QVERIFY(where.top() > screenArea.top());  // a real "one third down", not the corner
}

void PrintTest::cancelledDialogPrintsNothing()
{
    const QStringList before = PdfFiles();
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(false);
    form->druckBtn->click();
    QVERIFY(answer.seen);
    QTest::qWait(1500);
    QCOMPARE(PdfFiles(), before);
    QVERIFY(boxes.texts().isEmpty());
}

void PrintTest::shortReportPrintsOnOnePageWithItsMargins()
{
    typeGrades(QStringLiteral("122"));
    const QStringList report = form->ReportLines();
    QCOMPARE(report.size(), 11);

    const QStringList before = PdfFiles();
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(true);
    form->druckBtn->click();
    QVERIFY(answer.seen);
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));

    const QString pdf = WaitForNewPdf(before);
    QVERIFY2(!pdf.isEmpty(), "the virtual printer wrote no PDF");
    QCOMPARE(JobTitle(pdf), QStringLiteral("Quotientling-Details"));
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));

    // Read off the paper: the page rendered at 150 dpi.
    const QString image = scratch.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), pdf, image});
    const QImage page(image + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    if (const QString keep = qEnvironmentVariable("QUOTIENTLING_KEEP_PAGE"); !keep.isEmpty())
        page.save(keep);

    // The margins count from the printable area, whose corner the printer
    // itself tells. The printer's glyphs come with boxes that pdftotext
    // cannot measure, so the ink is measured instead: the left edge of the
    // "D" lies a side bearing (about 0.9 pt) right of the margin, and the tops
    // of the capitals about 2 pt below the top margin.
    QPrinter reference(QPrinter::HighResolution);
    const QRectF printable = reference.pageRect(QPrinter::Point);
    const QPointF ink = InkCorner(page, 150);
    qInfo() << "printer" << reference.printerName() << "dpi" << reference.logicalDpiX() << "paper"
            << reference.paperRect(QPrinter::Point) << "printable" << printable << "ink from" << ink;
    const double left = ink.x() - (printable.left() + 1.0 * kPointsPerInch);
    const double top = ink.y() - (printable.top() + 1.5 * kPointsPerInch);
    QVERIFY2(left > -0.5 && left < 2.0, qPrintable(QString::number(left)));
    QVERIFY2(top > 0.0 && top < 3.5, qPrintable(QString::number(top)));

    const QString read = Run(QStringLiteral("tesseract"),
                             {image + QStringLiteral(".png"), QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("deu")});
    for (const char* word : {"Details", "Quotientlingsberechnung", "Note1", "Gesamtzahl", "Quotientling"})
        QVERIFY2(read.contains(QLatin1String(word)), qPrintable(read));

    // The same job handed to a PDF file holds the report's lines as text.
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(scratch.filePath(QStringLiteral("report.pdf")));
    ui::PrintReport(file, report);
    QStringList expected;
    for (const QString& line : report)
        if (!line.isEmpty())
            expected << line.simplified();
    QCOMPARE(PageText(file.outputFileName(), 1), expected);
    QCOMPARE(PdfInfo(file.outputFileName(), QStringLiteral("Title")), QStringLiteral("Quotientling-Details"));
}

void PrintTest::longReportGoesOnAsManyPagesAsItNeeds()
{
    QPrinter printer(QPrinter::HighResolution);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    const int lineHeight = QFontMetrics(font, &printer).lineSpacing();
    const int textHeight = printer.height() - printer.logicalDpiY() * 3 / 2 - printer.logicalDpiY();
    const int perPage = textHeight / lineHeight;
    QVERIFY(perPage > 11);

    const QStringList before = PdfFiles();
    ui::PrintReport(printer, NumberedLines(2 * perPage + 1));
    const QString pdf = WaitForNewPdf(before);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(JobTitle(pdf), QStringLiteral("Quotientling-Details"));
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    // Every page starts at the top margin, the last one too.
    const QPointF first = FirstWordCorner(pdf, 1);
    QCOMPARE(FirstWordCorner(pdf, 3), first);
}

void PrintTest::everyLineIsPrintedOnceAcrossPageBreaks_data()
{
    // Pages of one size, without margins of the paper's own, so that a page
    // holds a known number of lines.
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("pages");
    QTest::newRow("one line") << 1 << 1;
    QTest::newRow("exactly one page") << -1 << 1;
    QTest::newRow("one line more") << -2 << 2;
    QTest::newRow("three pages") << -3 << 3;
}

void PrintTest::everyLineIsPrintedOnceAcrossPageBreaks()
{
    QFETCH(int, lineCount);
    QFETCH(int, pages);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.filePath(QStringLiteral("lines.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    const int perPage = (printer.height() - printer.logicalDpiY() * 5 / 2) / QFontMetrics(font, &printer).lineSpacing();
    if (lineCount == -1)
        lineCount = perPage;
    else if (lineCount == -2)
        lineCount = perPage + 1;
    else if (lineCount == -3)
        lineCount = 2 * perPage + 5;

    const QStringList lines = NumberedLines(lineCount);
    ui::PrintReport(printer, lines);
    QCOMPARE(PdfInfo(printer.outputFileName(), QStringLiteral("Pages")), QString::number(pages));
    QStringList printed;
    for (int page = 1; page <= pages; ++page)
        printed << PageText(printer.outputFileName(), page);
    QCOMPARE(printed, lines);
}

void PrintTest::smallPages_data()
{
    QTest::addColumn<QSizeF>("paper");  // in points, no margins of its own
    QTest::addColumn<int>("linesOnPage");
    // 2.5 inches of margins and a sliver: no line fits.
    QTest::newRow("margins leave a sliver") << QSizeF(300, 2.5 * 72 + 6) << 0;
    // Margins larger than the page: the whole page is used, as a rich-edit
    // control does with an empty rectangle.
    QTest::newRow("margins swallow the page") << QSizeF(200, 100) << 7;
    QTest::newRow("a sliver of a page") << QSizeF(200, 8) << 0;
}

void PrintTest::smallPages()
{
    QFETCH(QSizeF, paper);
    QFETCH(int, linesOnPage);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = scratch.filePath(QStringLiteral("small.pdf"));
    QFile::remove(path);
    printer.setOutputFileName(path);
    QVERIFY(printer.setPageSize(QPageSize(paper, QPageSize::Point, QString(), QPageSize::ExactMatch)));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));

    const QStringList lines = NumberedLines(12);
    QElapsedTimer clock;
    clock.start();
    try {
        ui::PrintReport(printer, lines);
        QVERIFY2(linesOnPage > 0, "printed on a page with no room for a line");
    } catch (const core::CoreError& error) {
        QCOMPARE(FromCore(error.message()), FromCore(core::kPageTooSmall));
        QCOMPARE(linesOnPage, 0);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY2(!QFileInfo(path).exists() || QFileInfo(path).size() == 0, "an aborted job left a document");
        return;
    }
    QCOMPARE(PageText(path, 1), lines.mid(0, linesOnPage));
}

void PrintTest::printerTakenAwayIsInvalid()
{
    const auto lpadmin = [](const QStringList& args) {
        QProcess process;
        process.start(QStringLiteral("lpadmin"), args);
        return process.waitForFinished(20000) && process.exitCode() == 0;
    };
    QVERIFY(lpadmin({QStringLiteral("-p"), QStringLiteral("Gone"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                     QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E")}));
    QPrinter printer(QPrinterInfo::printerInfo(QStringLiteral("Gone")), QPrinter::HighResolution);
    QCOMPARE(printer.printerName(), QStringLiteral("Gone"));
    QVERIFY(lpadmin({QStringLiteral("-x"), QStringLiteral("Gone")}));

    const QStringList before = PdfFiles();
    try {
        ui::PrintReport(printer, {QStringLiteral("Details der Quotientlingsberechnung:")});
        QFAIL("printed on a printer that is gone");
    } catch (const core::CoreError& error) {
        QCOMPARE(FromCore(error.message()), FromCore(core::kInvalidPrinter));
    }
    QCOMPARE(PdfFiles(), before);
}

void PrintTest::unwritableJobIsReported()
{
    // The job cannot even start: its document has nowhere to go.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.filePath(QStringLiteral("missing-folder/report.pdf")));
    try {
        ui::PrintReport(printer, {QStringLiteral("Details der Quotientlingsberechnung:")});
        QFAIL("a job that could not start passed as printed");
    } catch (const core::CoreError& error) {
        QCOMPARE(FromCore(error.message()), FromCore(core::kReportNotPrinted));
    }

    // The user sees it in the error box of the print button.
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(true, [&](QPrintDialog& dialog) {
        SendToFile(dialog, scratch.filePath(QStringLiteral("missing-folder/report.pdf")));
    });
    form->druckBtn->click();
    QVERIFY(answer.seen);
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kReportNotPrinted)});
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen().at(0).title, QCoreApplication::applicationName());
}

void PrintTest::secondPressWhilePrintingIsRefused()
{
    // A report long enough for some pages; between them the window answers,
    // and a second press of the print button is refused with a message.
    form->textRT->setPlainText(NumberedLines(400).join(QLatin1Char('\n')));
    ErrorBoxCatcher boxes;
    const QString busy = scratch.filePath(QStringLiteral("busy.pdf"));
    QFile::remove(busy);
    // Presses again as soon as the job has begun, i.e. its document exists.
    bool pressedAgain = false;
    QTimer again;
    connect(&again, &QTimer::timeout, this, [&] {
        if (pressedAgain || !QFileInfo::exists(busy))
            return;
        pressedAgain = true;
        form->druckBtn->click();
    });
    again.start(0);
    PrintDialogAnswer answer(true, [&](QPrintDialog& dialog) { SendToFile(dialog, busy); });
    form->druckBtn->click();
    QVERIFY(answer.seen);
    QVERIFY(pressedAgain);
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kPrintingInProgress)});
    QVERIFY(PdfInfo(busy, QStringLiteral("Pages")).toInt() > 1);
}

// Run against a scheduler without any printer (private-cups.sh --no-printer).
void PrintTest::noDefaultPrinter()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("needs a scheduler without printers");
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(false);
    form->druckBtn->click();
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kNoDefaultPrinter)});
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Critical);
    QVERIFY2(!answer.seen, "the print dialog came up without a printer");
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::SetUpApplication(app, argv[0]);
    PrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "print_test.moc"
