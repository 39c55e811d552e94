// One game per state folder. The program that runs on a folder holds a lock in it (a file
// locked with flock, which the system releases when the program ends, however it ends) and
// listens on a Unix socket named after the folder, which only the same user may reach. A second
// start on the same folder finds the lock taken, hands its file argument to the running program
// over the socket and ends; the running program brings its window to the front and opens the file.
// So two programs never write one folder's autosave.
#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <string>

class QSocketNotifier;

namespace tarnivel {

class FolderOwner final : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Owner,       // this program holds the folder now
        HandedOver,  // another program holds it and took the file argument
        Unanswered,  // another program holds it but did not answer in time
        NoLock,      // the lock cannot be made (the folder cannot be used): nothing is kept
    };

    // `folder` is the state folder's bytes; it must exist.
    explicit FolderOwner(std::string folder);
    ~FolderOwner() override;

    // Takes the folder, or hands `file` (its bytes, made absolute here; may be empty) to the
    // program that holds it, waiting at most `wait` for it to answer.
    Outcome take(const std::string& file, std::chrono::milliseconds wait);

    // The socket's path for `folder`: the same for every program of one user on one folder, in
    // the user's runtime folder when there is one, else in the temporary folder.
    static std::string socketPath(const std::string& folder);

Q_SIGNALS:
    // A second start asked for the window (and for `file` to be opened, when not empty).
    void wanted(const QByteArray& file);

private:
    void listen();
    void answer();

    std::string m_folder;
    int m_lock = -1;
    // The listening socket while this program holds the folder, and its path.
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr;
    std::string m_socketPath;
};

}  // namespace tarnivel
