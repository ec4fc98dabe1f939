#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace ui {

// What the scheduler says about the default printer.
enum class DefaultPrinter {
    Set,           // there is one
    None,          // no printer, no default, or no scheduler to ask
    NotAnswering,  // the scheduler kept silent past the deadline
};

// Asks the scheduler for the default printer on a thread of its own, so that
// one that has stopped answering cannot freeze the window, and gives the
// answer on the thread that asked, within core::kDefaultPrinterLookUpLimit
// and a poll. Going first drops the answer.
class DefaultPrinterLookUp : public QObject {
public:
    using Answered = std::function<void(DefaultPrinter)>;

    explicit DefaultPrinterLookUp(Answered answered);
    ~DefaultPrinterLookUp() override;

private:
    void Answer(DefaultPrinter answer);

    struct Shared;
    std::shared_ptr<Shared> shared_;
    QTimer deadline_;
    Answered answered_;
    bool done_ = false;
};

}  // namespace ui
