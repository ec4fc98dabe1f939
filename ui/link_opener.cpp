#include "link_opener.h"

#include <QProcess>

namespace ui {

LinkOpener::LinkOpener(QObject* parent) : QObject(parent) {}

LinkOpener::~LinkOpener()
{
    // Deleting a running QProcess kills it.
    for (QProcess* opener : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (opener->state() == QProcess::NotRunning)
            continue;
        opener->disconnect(this);
        opener->setParent(nullptr);
    }
}

void LinkOpener::Open(const QUrl& url)
{
    // The link is the one argument of the opener, started without a shell,
    // so nothing in it can change what runs.
    auto* opener = new QProcess(this);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url.toString(QUrl::FullyEncoded)});
    // What the opener and the programs it starts print is not ours to keep.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    connect(opener, &QProcess::errorOccurred, this, [this, opener, url](QProcess::ProcessError error) {
        // A crash is announced by finished as well.
        if (error == QProcess::FailedToStart)
            Finish(opener, url, false);
    });
    connect(opener, &QProcess::finished, this, [this, opener, url](int exitCode, QProcess::ExitStatus status) {
        Finish(opener, url, status == QProcess::NormalExit && exitCode == 0);
    });
    opener->start();
}

void LinkOpener::Finish(QProcess* opener, const QUrl& url, bool opened)
{
    if (!opened)
        QMetaObject::invokeMethod(this, [this, url] { emit failed(url); }, Qt::QueuedConnection);
    opener->disconnect(this);
    opener->deleteLater();
}

}  // namespace ui
