#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// Watches for message boxes while a test drives the windows, records what
// each one showed and closes it with its OK button, as a user would.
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
    ~ErrorBoxCatcher() override;

    const std::vector<Seen>& seen() const { return seen_; }
    QStringList texts() const;
    void clear() { seen_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<Seen> seen_;
};
