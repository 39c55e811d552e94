#include "ui/new_game_dialog.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <climits>

#include "ui/looks.h"
#include "ui/spoken_names.h"

namespace tarnivel {

namespace {

const QString kComputer = QStringLiteral("computer");

// Only ASCII letters are folded, as the set-up does, so that the two never disagree.
QString asciiLower(const QString& text) {
    QString lowered = text;
    for (QChar& c : lowered) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() - 'A' + 'a');
        }
    }
    return lowered;
}

QString withoutOuterSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text[last - 1] == QLatin1Char(' ')) {
        --last;
    }
    return text.mid(first, last - first);
}

struct RowLook {
    const char* name;
    const char* caption;
    QColor colour;
};

const std::array<RowLook, kSeats> kRows{{
    {"Label1", "&Blue", QColor(0, 0, 192)},
    {"Label2", "&Green", QColor(0, 128, 0)},
    {"Label3", "&Red", QColor(192, 0, 0)},
    {"Label4", "Blac&k", QColor(0, 0, 0)},
}};

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    push->setFont(uiFont(kSmallPoints));
    push->setGeometry(x, y, 81, 33);
    return push;
}

}  // namespace

void NameBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or another window taking the keyboard leaves the box the dialog's focus
    // widget, and the focus comes back to it: only a move to another control is a leaving.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        Q_EMIT focusLost();
    }
}

bool readsComputer(const QString& text) {
    return asciiLower(withoutOuterSpaces(text)) == kComputer;
}

NewGameDialog::NewGameDialog(QWidget* parent, const std::array<QString, kSeats>& names,
                             PlayHandler onPlay)
    : FixedDialog(parent, QStringLiteral("frmNewGame"), QStringLiteral("New Game"), QSize(255, 250),
                  systemFaceColour(), Closing::EscapeCancels),
      m_onPlay(std::move(onPlay)) {
    const QFont small = uiFont(kSmallPoints);
    const QFont large = uiFont(kLargePoints, true);
    const QColor text = systemWindowTextColour();

    plainLabel(this, QStringLiteral("Label6"), QStringLiteral("Player Name"), small, text)
        ->move(88, 24);
    plainLabel(this, QStringLiteral("Label5"), QStringLiteral("Computer"), small, text)
        ->move(184, 24);
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }

    for (Seat seat = 0; seat < kSeats; ++seat) {
        const int y = 48 + 32 * seat;

        auto* name = new NameBox(this);
        name->setObjectName(QStringLiteral("txtPlayer_%1").arg(seat));
        name->setFont(small);
        name->setGeometry(88, y, 105, 19);
        name->setMaxLength(INT_MAX);
        QPalette palette = name->palette();
        palette.setColor(QPalette::Base, systemWindowColour());
        palette.setColor(QPalette::Text, Qt::black);
        name->setPalette(palette);
        m_txtPlayer[seat] = name;

        // The row label's access key puts the focus in the row's name box.
        auto* label = new QLabel(QLatin1String(kRows[seat].caption), this);
        label->setObjectName(QLatin1String(kRows[seat].name));
        label->setTextFormat(Qt::PlainText);
        label->setFont(large);
        label->setMargin(0);
        label->setIndent(0);
        setTextColour(*label, kRows[seat].colour);
        label->setBuddy(name);
        label->move(24, y);
        label->adjustSize();

        auto* check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("CompPlayer_%1").arg(seat));
        check->setGeometry(208, y, 17, 17);
        check->setAccessibleName(SpokenNames::computerCheckName(seat));
        m_compPlayer[seat] = check;

        connect(check, &QCheckBox::toggled, this, [this, seat](bool on) { ticked(seat, on); });
        connect(name, &NameBox::focusLost, this, [this, seat] { nameBoxLeft(seat); });
    }

    m_btnPlay = button(this, "btnPlay", QStringLiteral("&Play"), 40, 192);
    m_btnPlay->setDefault(true);
    m_btnCancel = button(this, "btnCancel", QStringLiteral("&Cancel"), 136, 192);
    connect(m_btnPlay, &QPushButton::clicked, this, [this] { play(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Tab runs down the rows, each name box followed by its check box, then Play and Cancel.
    QWidget* previous = nullptr;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (previous != nullptr) {
            setTabOrder(previous, m_txtPlayer[seat]);
        }
        setTabOrder(m_txtPlayer[seat], m_compPlayer[seat]);
        previous = m_compPlayer[seat];
    }
    setTabOrder(previous, m_btnPlay);
    setTabOrder(m_btnPlay, m_btnCancel);

    for (Seat seat = 0; seat < kSeats; ++seat) {
        m_txtPlayer[seat]->setText(names[seat]);
        if (asciiLower(names[seat]) == kComputer) {
            m_compPlayer[seat]->setChecked(true);
        }
    }
    m_txtPlayer[0]->setFocus();
}

NewGameDialog::~NewGameDialog() {
    // The focus leaves a name box when the dialog's widgets are torn down, after this part of
    // the dialog has gone: the rule for leaving a box must not run then.
    for (NameBox* box : m_txtPlayer) {
        disconnect(box, nullptr, this, nullptr);
    }
}

void NewGameDialog::ticked(Seat seat, bool on) {
    if (on) {
        m_txtPlayer[seat]->setText(kComputer);
    } else if (m_txtPlayer[seat]->text() == kComputer) {
        m_txtPlayer[seat]->clear();
    }
}

void NewGameDialog::nameBoxLeft(Seat seat) {
    m_compPlayer[seat]->setChecked(readsComputer(m_txtPlayer[seat]->text()));
}

void NewGameDialog::play() {
    SeatEntries entries;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        entries[seat] = m_txtPlayer[seat]->text().toStdString();
    }
    if (m_onPlay && m_onPlay(entries)) {
        accept();
    }
}

}  // namespace tarnivel
