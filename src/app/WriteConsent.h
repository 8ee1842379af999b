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
class TWriteConsent : public QObject {
    Q_OBJECT
public:
    explicit TWriteConsent(QObject* Parent = nullptr);

    // The question; the real dialog unless a test answers it.
    std::function<bool(const QString& Path)> Ask;

    // True when Path may be written for the project file Project. Asks
    // when MayAsk and nothing was decided yet; otherwise Why tells the
    // user, in German, why the file stays untouched.
    bool MayWrite(const QString& Path, const QString& Project, bool MayAsk, QString& Why);

    // Path is Folder or lies below it (links resolved as far as they exist).
    static bool Inside(const QString& Path, const QString& Folder);

    static bool RunAskDialog(const QString& Path);

private:
    static QString Key(const QString& Path, const QString& Project);

    QSet<QString> refused_;
};
