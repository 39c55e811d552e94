// Opening the help: how long the viewer takes to read, judge and lay out a document, for the
// shipped help and for the costliest documents that the viewer still accepts (the largest size,
// the most text in tables, the most table cells, the longest word, broken as it is rebuilt,
// tables nested as deep as the limit lets them), against refusing a document nested far too
// deep. The layout is run to its end, as a
// reader scrolling through the whole document would make it run. The slowest accepted
// documents (each kind of content repeated as often as the layout budget lets it, at the depth
// where it costs most) are shown, then repainted at their end: the goal is 0.5 s to show and
// 50 ms to repaint for any of them.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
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

// The document `prefix`, `unit` repeated as often as the rebuild still accepts, then `suffix`.
QByteArray largestAccepted(const QByteArray& prefix, const QByteArray& unit,
                           const QByteArray& suffix) {
    auto accepted = [&](int count) {
        const QByteArray html = prefix + unit.repeated(count) + suffix;
        return html.size() <= kHelpFileLimit &&
               rebuildHelpDocument(QString::fromUtf8(html), QUrl::fromLocalFile("/h/t.HLP")).shown;
    };
    int low = 0;
    int high = 1;
    while (accepted(high)) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (accepted(middle) ? low : high) = middle;
    }
    return prefix + unit.repeated(low) + suffix;
}

void showDocument(benchmark::State& state, const QByteArray& html) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(html);
    file.close();
    for (auto _ : state) {
        // A fresh viewer each time: one that shows the document already does not lay it out
        // again.
        HelpViewer viewer(nullptr);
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
    showDocument(state, largestAccepted("<html><body>", "<p>hello world</p>", "</body></html>"));
}
BENCHMARK(BM_LargestPlainDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MostTextInATable(benchmark::State& state) {
    showDocument(state, largestAccepted("<html><body><table><tr><td>", "<p>hello world</p>",
                                        "</td></tr></table></body></html>"));
}
BENCHMARK(BM_MostTextInATable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MostTableCells(benchmark::State& state) {
    showDocument(state, largestAccepted("<html><body><table><tr>", "<td>x</td>",
                                        "</tr></table></body></html>"));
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

// The slowest accepted documents, by what fills them.
QByteArray slowestAccepted(int kind) {
    const QByteArray body = "<html><body>";
    const QByteArray end = "</body></html>";
    const QByteArray table = "<table><tr><td>";
    const QByteArray tableEnd = "</td></tr></table>";
    switch (kind) {
        case 0:  // combining marks, four on every letter
            return largestAccepted(body + "<p>", "a\u0301\u0302\u0303\u0304 ", "</p>" + end);
        case 1:  // marks on letters in a table
            return largestAccepted(body + table, "a\u0301\u0302\u0303\u0304", tableEnd + end);
        case 2:  // one unbroken word
            return largestAccepted(body + "<p>", "W", "</p>" + end);
        case 3:  // words
            return largestAccepted(body + "<p>", "xxxxxxx ", "</p>" + end);
        case 4:  // emphasis, element after element
            return largestAccepted(body + "<p>", "<b>x</b> ", "</p>" + end);
        case 5:  // line breaks two tables deep
            return largestAccepted(body + table + table, "<br>", tableEnd + tableEnd + end);
        case 6:  // the cells of a table
            return largestAccepted(body + "<table><tr>", "<td>x</td>", "</tr></table>" + end);
        case 7:  // the rows of a table
            return largestAccepted(body + "<table>", "<tr><td>x</td></tr>", "</table>" + end);
        case 8:  // the items of one list
            return largestAccepted(body + "<ul>", "<li>x", "</ul>" + end);
        default:  // lists of one item
            return largestAccepted(body, "<ul><li>x</li></ul>", end);
    }
}

const char* const kSlowestNames[] = {
    "marks", "marks in a table", "a word", "words", "emphasis", "line breaks", "cells",
    "rows",  "list items",       "lists"};

void BM_SlowestAcceptedShown(benchmark::State& state) {
    state.SetLabel(kSlowestNames[state.range(0)]);
    showDocument(state, slowestAccepted(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SlowestAcceptedShown)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(3);

// Nearly the most pixels the pictures of a document may have, as three noisy JPEG files of a
// million pixels each in the document's folder (each within the file limit), and small ones
// beside them, as many pictures as a document shows.
void BM_MostPictures(benchmark::State& state) {
    QTemporaryDir dir;
    QImage noise(1024, 1024, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = qRgb(seed >> 24, (seed >> 16) & 0xFF, (x ^ y) & 0xFF);
        }
    }
    int quality = 90;
    while (quality > 5) {
        noise.save(dir.filePath(QStringLiteral("big.jpg")), "JPEG", quality);
        if (QFileInfo(dir.filePath(QStringLiteral("big.jpg"))).size() <= kHelpFileLimit) {
            break;
        }
        quality -= 5;
    }
    noise.scaled(16, 16).save(dir.filePath(QStringLiteral("small.png")));
    QByteArray html = "<html><body><p>";
    for (int i = 0; i < 3; ++i) {
        html += "<img src=\"big.jpg?" + QByteArray::number(i) + "\">";
    }
    for (int i = 0; i < kHelpPictureLimit - 3; ++i) {
        html += "<img src=\"small.png?" + QByteArray::number(i) + "\">";
    }
    const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(html + "</p></body></html>");
    file.close();
    for (auto _ : state) {
        HelpViewer viewer(nullptr);
        viewer.resize(640, 560);
        viewer.showContents(path);
        viewer.browser().document()->documentLayout()->documentSize();
        benchmark::DoNotOptimize(viewer.browser().viewport()->grab());
    }
    state.counters["pictures"] =
        static_cast<double>(readHelpDocument(path).html.count(QStringLiteral("<img")));
}
BENCHMARK(BM_MostPictures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SlowestAcceptedRepainted(benchmark::State& state) {
    state.SetLabel(kSlowestNames[state.range(0)]);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(slowestAccepted(static_cast<int>(state.range(0))));
    file.close();
    HelpViewer viewer(nullptr);
    viewer.resize(640, 560);
    viewer.showContents(path);
    QTextBrowser& browser = viewer.browser();
    browser.document()->documentLayout()->documentSize();
    browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum() / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(browser.viewport()->grab());
    }
}
BENCHMARK(BM_SlowestAcceptedRepainted)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivel
