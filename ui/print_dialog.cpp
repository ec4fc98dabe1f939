#include "print_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QEvent>
#include <QWidget>

#include "core/print_policy.h"
#include "core/window_place.h"
#include "scheduler_waits.h"

namespace ui {

namespace {

// The monitor the user is working on: that of the active window, else that
// of the dialog's owner, else the primary one.
QScreen* WorkingScreen(QWidget* parent)
{
    if (QWidget* active = QApplication::activeWindow())
        return active->screen();
    if (parent)
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

// Qt's own dialog opens the choices of a page range, the current page and
// the selection again each time it is shown, whatever its options say.
void CloseRangeChoices(QWidget& dialog)
{
    for (const char* name : {"printRange", "pagesRadioButton", "pagesLineEdit", "from", "to",
                             "printCurrentPage", "printSelection"}) {
        if (auto* choice = dialog.findChild<QWidget*>(QLatin1String(name)))
            choice->setEnabled(false);
    }
}

void Place(QWidget& dialog, QWidget* parent)
{
    if (const QScreen* screen = WorkingScreen(parent)) {
        const QRect area = screen->availableGeometry();
        // The frame counts, once the window system has given it one.
        const QSize size = dialog.frameGeometry().size();
        const core::Point origin = core::DialogOrigin({area.x(), area.y(), area.width(), area.height()},
                                                      size.width(), size.height());
        dialog.move(origin.x, origin.y);
    }
}

// The dialog settles its size only while it is being shown; it is placed
// again then, with the size it really has.
class PlaceOnShow : public QObject {
public:
    PlaceOnShow(QWidget& dialog, QWidget* parent) : QObject(&dialog), parent_(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto& dialog = static_cast<QWidget&>(*watched);
            CloseRangeChoices(dialog);
            Place(dialog, parent_);
            // Its layout still trims it once the show has gone through.
            QTimer::singleShot(0, &dialog, [&dialog, parent = parent_] { Place(dialog, parent); });
        }
        return false;
    }

private:
    QPointer<QWidget> parent_;
};

}  // namespace

void SetUpPrintDialog(QPrintDialog& dialog, QWidget* parent)
{
    // Copies and the printer's own settings stay; everything that would print
    // less than the whole report, or not on paper, goes.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setWindowModality(Qt::ApplicationModal);

    dialog.adjustSize();
    Place(dialog, parent);
    dialog.installEventFilter(new PlaceOnShow(dialog, parent));
}

bool ExecPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    SetUpPrintDialog(dialog, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrinterChoice ChoosePrinter(std::unique_ptr<QPrinter>& printer, QWidget* parent)
{
    BoundSchedulerWaits(core::kWindowSchedulerSilenceLimit);
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Made without the scheduler's answers, it would know no printer:
        // the next press makes it again.
        if (SchedulerWentSilent())
            printer.reset();
    }
    if (SchedulerWentSilent())
        return PrinterChoice::SchedulerNotAnswering;
    const bool accepted = ExecPrintDialog(*printer, parent);
    // A choice made while Qt's look-ups came back empty is none; a dialog
    // the user cancelled is simply closed.
    if (accepted && SchedulerWentSilent())
        return PrinterChoice::SchedulerNotAnswering;
    return accepted ? PrinterChoice::Accepted : PrinterChoice::Cancelled;
}

}  // namespace ui
