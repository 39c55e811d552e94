// What a screen reader is told as the game moves on without the reader asking: what a placement
// did, whose turn it is, a refused key.
#pragma once

#include <QString>
#include <QWidget>

namespace tarnivel {

// A live region for assistive technology: a widget that draws nothing, read as a notification,
// whose name is the latest announcement. Qt 6.4 has no announcement event of its own, so each
// announcement renames the object (NameChanged, which AT-SPI passes on as a change of the
// accessible name) and shows it anew (ObjectShow, passed on as the "showing" state), which is
// how screen readers such as Orca learn of a notification and read it out.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Tells assistive technology `text`, once, even when it is the same as the last one.
    void announce(const QString& text);
    // The latest announcement, empty before the first.
    QString latest() const { return accessibleName(); }
    // How many announcements have been made.
    int count() const { return m_count; }

Q_SIGNALS:
    // After each announcement, with its words.
    void announced(const QString& text);

private:
    int m_count = 0;
};

}  // namespace tarnivel
