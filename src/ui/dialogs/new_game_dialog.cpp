#include "ui/dialogs/new_game_dialog.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>
#include <utility>

#include "rules/seat_names.h"
#include "rules/seats.h"
#include "ui/access/spoken_names.h"
#include "ui/board/looks.h"

namespace tarnivel {

namespace {

const QString kComputer = QString::fromUtf8(kComputerName.data(), kComputerName.size());

struct RowLook {
    const char* name;
    const char* caption;
    QColor colour;
};

const std::array<RowLook, kSeats> kRows{{
    {"Label1", QT_TRANSLATE_NOOP("tarnivel::NewGameDialog", "&Blue"), QColor(0, 0, 192)},
    {"Label2", QT_TRANSLATE_NOOP("tarnivel::NewGameDialog", "&Green"), QColor(0, 128, 0)},
    {"Label3", QT_TRANSLATE_NOOP("tarnivel::NewGameDialog", "&Red"), QColor(192, 0, 0)},
    {"Label4", QT_TRANSLATE_NOOP("tarnivel::NewGameDialog", "Blac&k"), QColor(0, 0, 0)},
}};

constexpr int kNameBoxLeft = 88;
// A row label's caption ends at least this far before the name box, clear of it.
constexpr int kRowLabelGap = 6;

// A caption wider than the room left of the name box, as a translation may be, is drawn
// narrower until it fits, so that it never runs into the box. Captions that fit keep their face.
void fitBeforeNameBox(QLabel& label) {
    const int room = kNameBoxLeft - kRowLabelGap - label.x();
    QFont font = label.font();
    for (int stretch = 99; label.width() > room && stretch >= QFont::UltraCondensed; --stretch) {
        font.setStretch(stretch);
        label.setFont(font);
        label.adjustSize();
    }
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* push = new FocusRingButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    push->setFont(uiFont(kSmallPoints));
    push->setGeometry(x, y, 81, 33);
    return push;
}

// Cuts a name box's text to kNameBoxLimit code points, never inside a surrogate pair, and drops
// any half of a pair left on its own (as a cut of the box's own length limit can leave).
class NameLength final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        QString kept;
        int points = 0;
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size() && points < kNameBoxLimit;) {
            const QChar c = input[i];
            const bool pair =
                c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
            const qsizetype length = pair ? 2 : 1;
            if (pair || !c.isSurrogate()) {
                kept += input.mid(i, length);
                ++points;
                keptBeforeCursor += i < position ? static_cast<int>(length) : 0;
            }
            i += length;
        }
        if (kept.size() != input.size()) {
            input = kept;
            position = keptBeforeCursor;
        }
        return Acceptable;
    }
};

}  // namespace

NameBox::NameBox(QWidget* parent) : QLineEdit(parent) {
    // The box's own limit, in UTF-16 code units, keeps a pasted text of any length from being
    // taken in whole before the validator cuts it to its code points.
    setMaxLength(2 * kNameBoxLimit);
    setValidator(new NameLength(this));
}

void NameBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or another window taking the keyboard leaves the box the dialog's focus
    // widget, and the focus comes back to it: only a move to another control is a leaving.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        Q_EMIT focusLost();
    }
}

bool readsComputer(const QString& text) {
    // As the set-up reads it, the name cleaned first, so that the two never disagree.
    return tarnivel::readsComputer(cleanSeatName(text.toStdString()));
}

NewGameDialog::NewGameDialog(QWidget* parent, const std::array<QString, kSeats>& names,
                             PlayHandler onPlay)
    : FixedDialog(parent, QStringLiteral("frmNewGame"), tr("New Game"), QSize(255, 250),
                  systemFaceColour(), Closing::EscapeCancels),
      m_onPlay(std::move(onPlay)) {
    const QFont small = uiFont(kSmallPoints);
    const QFont large = uiFont(kLargePoints, true);
    const QColor text = systemWindowTextColour();

    plainLabel(this, QStringLiteral("Label6"), tr("Player Name"), small, text)->move(88, 24);
    plainLabel(this, QStringLiteral("Label5"), tr("Computer"), small, text)->move(184, 24);
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }

    for (Seat seat = 0; seat < kSeats; ++seat) {
        const int y = 48 + 32 * seat;

        auto* name = new NameBox(this);
        name->setObjectName(QStringLiteral("txtPlayer_%1").arg(seat));
        name->setFont(small);
        name->setGeometry(kNameBoxLeft, y, 105, 19);
        QPalette palette = name->palette();
        palette.setColor(QPalette::Base, systemWindowColour());
        palette.setColor(QPalette::Text, systemWindowTextColour());
        name->setPalette(palette);
        m_txtPlayer[seat] = name;

        // The row label's access key puts the focus in the row's name box.
        auto* label = new QLabel(tr(kRows[seat].caption), this);
        label->setObjectName(QLatin1String(kRows[seat].name));
        label->setTextFormat(Qt::PlainText);
        label->setFont(large);
        label->setMargin(0);
        label->setIndent(0);
        setTextColour(*label, seatTextOn(kRows[seat].colour, systemFaceColour()));
        label->setBuddy(name);
        label->move(24, y);
        label->adjustSize();
        fitBeforeNameBox(*label);

        auto* check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("CompPlayer_%1").arg(seat));
        check->setGeometry(208, y, 17, 17);
        check->setAccessibleName(SpokenNames::computerCheckName(seat));
        m_compPlayer[seat] = check;

        connect(check, &QCheckBox::toggled, this, [this, seat](bool on) { ticked(seat, on); });
        connect(name, &NameBox::focusLost, this, [this, seat] { nameBoxLeft(seat); });
        // The box agrees with the name as it is typed, so that Play never sees a ticked box
        // beside a person's name; the text itself is left as typed until the box is left.
        connect(name, &QLineEdit::textEdited, this, [this, seat](const QString& text) {
            if (!m_tickedBeforeTyping[seat]) {
                m_tickedBeforeTyping[seat] = m_compPlayer[seat]->isChecked();
            }
            const QSignalBlocker quiet(m_compPlayer[seat]);
            m_compPlayer[seat]->setChecked(readsComputer(text));
        });
    }

    m_btnPlay = button(this, "btnPlay", tr("&Play"), 40, 192);
    m_btnPlay->setDefault(true);
    m_btnCancel = button(this, "btnCancel", tr("&Cancel"), 136, 192);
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
        if (readsComputer(names[seat])) {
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
    const bool computer = readsComputer(m_txtPlayer[seat]->text());
    if (computer && std::exchange(m_tickedBeforeTyping[seat], std::nullopt) == false) {
        ticked(seat, true);
    }
    m_tickedBeforeTyping[seat].reset();
    m_compPlayer[seat]->setChecked(computer);
}

void NewGameDialog::play() {
    SeatEntries entries;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        const QString text = m_txtPlayer[seat]->text();
        // A name that shows nothing is handed on as the set-up reads spaces alone: no seat.
        entries[seat] = hasVisibleCharacter(text) || text.isEmpty() ? text.toStdString() : " ";
    }
    if (repeatedSeatName(entries) >= 0) {
        // Told apart only by their colours, two seats of one name would pass for each other.
        auto* box = new QMessageBox(QMessageBox::Warning, tr("New Game"),
                                    tr("Two players have the same name. Give each player a "
                                       "name of their own."),
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("msgSameName"));
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    if (m_onPlay && m_onPlay(entries)) {
        accept();
    }
}

}  // namespace tarnivel
