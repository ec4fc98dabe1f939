#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/window_metrics.h"
#include "ui_Unit1.h"

class QAbstractButton;
class QContextMenuEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QPrinter;
class TAboutBox;
namespace ui {
class DefaultPrinterLookUp;
enum class DefaultPrinter;
class PrintJob;
class Announcer;
}

// The main window: grade input, result, decimals and rounding, the buttons and
// the details panel with the hidden report.
class TForm1 : public QWidget, public Ui::Form1 {
    Q_OBJECT

public:
    // Client heights of the two states, as the core gives them.
    static constexpr int kCompactClientHeight = core::kCompactClientHeight;
    static constexpr int kExpandedClientHeight = core::kExpandedClientHeight;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the window for the first time, centred on the desktop, with the
    // grade input focused and its start text selected.
    void ShowCentred();
    void SetAboutBox(TAboutBox* aboutBox);

    // The lines of the details report as they now stand.
    QStringList ReportLines() const;
    QString DecimalSeparator() const { return decimalSeparator_; }

    // Handlers.
    void FormCreate();
    void Edit1Change();
    bool Edit1KeyPress(const QKeyEvent& event);
    void Edit1InputMethod(const QInputMethodEvent& event);
    void Edit1Enter(const QFocusEvent& event);
    void Edit1ContextPopup(const QContextMenuEvent& event);
    void dezimalActivated();
    bool dezimalKeyPress(const QKeyEvent& event);
    void BitBtn2Click();
    void detailsBtnClick();
    void druckBtnClick();
    void kopierenBtnClick();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A tool button, its key in the main window and its handler.
    struct ToolKey {
        QAbstractButton* button;
        QKeySequence keys;
        void (TForm1::*handler)();
    };
    std::vector<ToolKey> ToolKeys() const;

    void ConnectHandlers();
    void SetUpAccessibility();
    void SetUpPictures();
    void ReadDecimalSeparator();
    void FocusGradeInput();
    void SetClientHeight(int height);
    void ShowDetailsGroup(bool shown);
    void StoreReport(QString report);
    void FlushReport() const;
    void ShowError(std::string_view message);
    void PrinterLookUpFinished(ui::DefaultPrinter answer);
    void PrintJobHandedOver(ui::PrintJob& job, const std::string& error);
    void PrintJobFollowed(ui::PrintJob& job, const std::string& error);

    QString decimalSeparator_ = QStringLiteral(".");
    // The newest report until textRT is next read (see StoreReport).
    mutable QString pendingReport_;
    // The decimals text the last recalculation read: choosing the item that
    // is already current only restores its text, which Qt does not announce.
    QString lastDecimalsText_;
    mutable bool reportPending_ = false;
    TAboutBox* aboutBox_ = nullptr;
    // Tells screen readers each new result while the focus stays in Edit1.
    ui::Announcer* announcer_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    // The question for the default printer, while the scheduler is asked.
    std::unique_ptr<ui::DefaultPrinterLookUp> printerLookUp_;
    // The job the scheduler is being handed, while it is: the one print
    // button press that "Druckvorgang läuft" turns the next one away for.
    std::unique_ptr<ui::PrintJob> printJob_;
    // Jobs the scheduler took, followed until it is done with them, for the
    // report of one it throws away.
    std::vector<std::unique_ptr<ui::PrintJob>> followedJobs_;
};
