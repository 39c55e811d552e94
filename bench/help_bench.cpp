// Opening the help: how long the viewer takes to read, judge and lay out a document, for the
// shipped help and for the costliest documents that the viewer still accepts (the largest size,
// the most text in tables, the most table cells, the longest word, broken as it is rebuilt,
// tables nested as deep as the limit lets them), against refusing a document nested far too
// deep. The layout is run to its end, as a
// reader scrolling through the whole document would make it run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "ui/help/help.h"
#include "ui/help/help_document.h"

namespace tarnivel {
namespace {

QByteArray nested(int depth, const QByteArray& inner) {
    return "<html><body>" + QByteArray("<table><tr><td>").repeated(depth) + inner +
           QByteArray("</td></tr></table>").repeated(depth) + "</body></html>";
}

// `unit` repeated to fill up to `bytes`.
QByteArray filled(const QByteArray& unit, qint64 bytes) {
    return unit.repeated(static_cast<qsizetype>(bytes / unit.size()));
}

void showDocument(benchmark::State& state, const QByteArray& html) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(html);
    file.close();
    HelpViewer viewer(nullptr);
    for (auto _ : state) {
        viewer.showContents(path);
        viewer.browser().document()->adjustSize();
        benchmark::DoNotOptimize(viewer.browser().document()->size());
    }
    state.counters["accepted"] = readHelpDocument(path).kind == HelpFile::Document ? 1.0 : 0.0;
}

void BM_ShippedHelp(benchmark::State& state) {
    QFile file(QStringLiteral(TARNIVEL_HELP_FILE));
    file.open(QIODevice::ReadOnly);
    showDocument(state, file.readAll());
}
BENCHMARK(BM_ShippedHelp)->Unit(benchmark::kMillisecond);

void BM_LargestPlainDocument(benchmark::State& state) {
    showDocument(state, "<html><body>" + filled("<p>hello world</p>", kHelpFileLimit - 100) +
                            "</body></html>");
}
BENCHMARK(BM_LargestPlainDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MostTextInATable(benchmark::State& state) {
    showDocument(state, nested(1, filled("<p>hello world</p>", kHelpLayoutBudget / 4 - 200)));
}
BENCHMARK(BM_MostTextInATable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MostTableCells(benchmark::State& state) {
    showDocument(state, "<html><body><table><tr>" +
                            filled("<td>x</td>", (kHelpLayoutBudget - 1000) / 296 * 10) +
                            "</tr></table></body></html>");
}
BENCHMARK(BM_MostTableCells)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LongestUnbrokenWord(benchmark::State& state) {
    showDocument(state,
                 "<html><body><p>" + filled("W", kHelpFileLimit - 100) + "</p></body></html>");
}
BENCHMARK(BM_LongestUnbrokenWord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TablesNestedSevenDeep(benchmark::State& state) {
    showDocument(state, nested(7, "deepest"));
}
BENCHMARK(BM_TablesNestedSevenDeep)->Unit(benchmark::kMillisecond);

void BM_Refused5000NestedTables(benchmark::State& state) {
    showDocument(state, nested(5000, "deepest"));
}
BENCHMARK(BM_Refused5000NestedTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivel
