#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

// Watches for modal message boxes while a test drives the window, records
// what each one showed and closes it with its OK button, as a user would.
class ErrorBoxCatcher : public QObject {
    Q_OBJECT

public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        bool modal;
    };

    ErrorBoxCatcher();

    const std::vector<Seen>& seen() const { return seen_; }
    void clear() { seen_.clear(); }

private:
    void poll();

    QTimer timer_;
    std::vector<Seen> seen_;
};
