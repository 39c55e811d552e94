// Showing a seat's name must cost no more than a few milliseconds wherever it is shown, however
// long the name: the longest a name box takes (255 characters of mixed scripts), drawn in the
// turn indicator, in a name label and in the score table, against the cost of drawing a
// 100,000-character name whole as a label.
#include <benchmark/benchmark.h>

#include <QLabel>
#include <QMenuBar>
#include <QPixmap>

#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/main_window.h"

namespace tarnivel {
namespace {

// `points` code points of names in several scripts, with emoji, combining marks and a number.
QString mixedName(int points) {
    const QString pattern = QStringLiteral(
        "Ann \u05E9\u05E8\u05D4 \u738B\u5C0F\u660E \u0416\u0430\u043D\u043D\u0430 "
        "\U0001F469\u200D\U0001F467 Ze\u0301\u0302 \u0639\u0628\u062F 42 ");
    QString name;
    int count = 0;
    for (qsizetype i = 0; count < points; i = (i + 1) % pattern.size()) {
        name += pattern[i];
        count += pattern[i].isHighSurrogate() ? 0 : 1;
    }
    return name;
}

void BM_TurnIndicator(benchmark::State& state) {
    SteadyClock clock;
    XoshiroRandom random;
    MainWindow window(clock, random);
    window.show();
    const std::string name = mixedName(kNameBoxLimit).toStdString();
    for (auto _ : state) {
        window.setTurnIndicator(name, true);
        benchmark::DoNotOptimize(window.menuBar()->grab());
    }
}
BENCHMARK(BM_TurnIndicator)->Unit(benchmark::kMillisecond);

// A label of `width` pixels (0: as wide as its text) showing the name as a window would.
void drawLabel(benchmark::State& state, const QString& name, int width, Qt::TextElideMode mode,
               bool bold) {
    QLabel label;
    label.setTextFormat(Qt::PlainText);
    label.setFont(uiFont(bold ? kLargePoints : kSmallPoints, bold));
    for (auto _ : state) {
        const QString shown =
            width > 0 ? fittedName(shownName(name), label.fontMetrics(), width, mode) : name;
        label.setText(shown);
        label.resize(width > 0 && mode == Qt::ElideRight
                         ? width
                         : label.fontMetrics().horizontalAdvance(shown),
                     20);
        benchmark::DoNotOptimize(label.grab());
    }
}

void BM_NameLabel(benchmark::State& state) {
    drawLabel(state, mixedName(kNameBoxLimit), 792, Qt::ElideMiddle, true);
}
BENCHMARK(BM_NameLabel)->Unit(benchmark::kMillisecond);

void BM_ScoreTableName(benchmark::State& state) {
    drawLabel(state, mixedName(kNameBoxLimit), 97, Qt::ElideRight, false);
}
BENCHMARK(BM_ScoreTableName)->Unit(benchmark::kMillisecond);

// The name label as it was drawn before names were cut and shortened: 100,000 characters whole.
void BM_WholeNameLabelOf100000(benchmark::State& state) {
    drawLabel(state, mixedName(100000), 0, Qt::ElideNone, true);
}
BENCHMARK(BM_WholeNameLabelOf100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivel
