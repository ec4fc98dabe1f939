#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/controls.h"
#include "core/main_window.h"
#include "ui_Unit1.h"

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
}  // namespace ui

// The main window: grade input, result, decimals and rounding, the buttons and
// the details panel with the hidden report.
class TForm1 : public QWidget, public Ui::Form1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the window for the first time, centred on the desktop, with the
    // grade input focused and its start text selected.
    void ShowCentred();
    void SetAboutBox(TAboutBox* aboutBox);

    // The lines of the details report as they now stand.
    QStringList ReportLines() const;

    // Handlers.
    void FormCreate();
    bool FormKeyPress(const QKeyEvent& event, core::Control focused, bool decimalsListOpen);
    void Edit1Change();
    bool Edit1KeyPress(const QKeyEvent& event);
    void Edit1InputMethod(const QInputMethodEvent& event);
    void Edit1Enter(const QFocusEvent& event);
    void Edit1ContextPopup(const QContextMenuEvent& event);
    void dezimalActivated(int index);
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
    // The window's controls as the model names them, and back.
    core::Control ControlOf(const QObject* object) const;
    QWidget* WidgetOf(core::Control control) const;
    void Press(core::Control button);
    core::Control FocusedControl() const;
    void ReturnKeyboard(core::Control control);

    void ConnectHandlers();
    void SetUpAccessibility();
    void SetUpPictures();
    // The grade text, the decimals text and the rounding switch as the
    // window model reads them; the texts stay in `held` while it does.
    struct HeldInputs {
        QByteArray gradeText, decimalsText;
    };
    core::WindowInputs Inputs(HeldInputs& held) const;
    // Carries out the window model's answer to an event, step by step.
    void Apply(const core::WindowAnswer& answer);
    // The same for the keyboard rules; false when the key goes on to the
    // focused control.
    bool Apply(const core::KeyboardAnswer& answer);
    void Apply(const core::PrintAnswer& answer);
    QLabel* LabelOf(core::Display display) const;
    void FocusGradeInput();
    void SetClientHeight(int height);
    void ShowDetails();
    void ShowDetailsGroup(bool shown);
    void StoreReport(QString report);
    void FlushReport() const;
    void PrinterLookUpFinished(ui::DefaultPrinter answer);
    void ShowPrintDialog();
    void HandOverPrintJob();
    void PrintJobHandedOver(ui::PrintJob& job, const std::string& error);
    void PrintJobFollowed(ui::PrintJob& job, const std::string& error);

    core::MainWindow model_;
    // The labels of the displays, found by their layout names.
    std::array<QLabel*, core::kDisplayCount> displays_{};
    // While Apply sets a control, the change it signals is not a new event:
    // the answer already holds what follows from it.
    bool settingControls_ = false;
    // The newest report until textRT is next read (see StoreReport).
    mutable QString pendingReport_;
    mutable bool reportPending_ = false;
    TAboutBox* aboutBox_ = nullptr;
    // Tells screen readers what the answers announce: each new result while
    // the focus stays in Edit1, and what a tool button did.
    ui::Announcer* announcer_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    // The question for the default printer, while the scheduler is asked.
    std::unique_ptr<ui::DefaultPrinterLookUp> printerLookUp_;
    // The job the scheduler is being handed, while it is.
    std::unique_ptr<ui::PrintJob> printJob_;
    // Jobs the scheduler took, followed until it is done with them, for the
    // report of one it throws away.
    std::vector<std::unique_ptr<ui::PrintJob>> followedJobs_;
};
