#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// Whether a run may write a file that lies outside the project's folder.
// A project file may come from someone else and must not choose where the
// program writes (a recorder file "~/.bashrc"). The user agrees once per
// project and file; the answer is kept in the user's settings, never in the
// project. A "no" holds until the program ends.
class WriteConsent : public QObject {
    Q_OBJECT
public:
    explicit WriteConsent(QObject* parent = nullptr);

    // The question; the real dialog unless a test answers it.
    std::function<bool(const QString& path)> ask;

    // True when Path may be written for the project file Project. Asks
    // when mayAsk and nothing was decided yet; otherwise Why tells the
    // user, in German, why the file stays untouched.
    bool mayWrite(const QString& path, const QString& project, bool mayAsk, QString& why);

    // Path is Folder or lies below it (links resolved as far as they exist).
    static bool inside(const QString& path, const QString& folder);

    static bool runAskDialog(const QString& path);

private:
    static QString key(const QString& path, const QString& project);

    QSet<QString> refused_;
};
