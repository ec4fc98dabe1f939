#pragma once

#include <QObject>
#include <QUrl>

class QProcess;

namespace ui {

// Hands links to the desktop's opener, xdg-open, and says so when it could
// not be started or reported a failure; the window goes on meanwhile. Many
// desktops have an opener that cannot open every kind of link (mail links
// most often), and Qt's own call never learns how the opener ended.
class LinkOpener : public QObject {
    Q_OBJECT

public:
    explicit LinkOpener(QObject* parent = nullptr);
    // Openers still running are left to finish: ending them could take the
    // browser or mail program they started with them.
    ~LinkOpener() override;

    void Open(const QUrl& url);

signals:
    // Emitted from the event loop, not from inside the opener's own signals.
    void failed(const QUrl& url);

private:
    void Finish(QProcess* opener, const QUrl& url, bool opened);
};

}  // namespace ui
