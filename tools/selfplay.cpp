// tarnivel-selfplay: plays computer-against-computer games through the real turn controller on
// virtual time, writes a JSON Lines log of every move, and checks such a log by replaying it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/headless_view.h"
#include "flow/session_loop.h"
#include "flow/turn_controller.h"
#include "records/game_record.h"
#include "rules/tally.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "tools/tool_options.h"
#include "tools/tool_output.h"

namespace tarnivel {
namespace {

// Turns the command line into Options and then either plays games or replays a log. parseOptions
// ends the process on input it refuses, so play and verify start from checked values. play drives
// one TurnController on one VirtualSessionLoop; callbacks hand the start and move lines to LogFile
// while the loop runs, and the end line follows once it returns. verify feeds a log line by line
// to a single RecordReplay, which carries the state from line to line. Whichever ran, main closes
// standard output last and lets a failure there decide the exit status.
struct Options {
    int games = 1;
    std::vector<Seat> seats{0, 2};
    // This list and the next two are disjoint subsets of `seats`, which parseOptions enforces; a
    // seat in play that is in none of them plays at the Standard level.
    std::vector<Seat> randomSeats;
    std::vector<Seat> strongSeats;
    std::vector<Seat> expertSeats;
    // Empty when --seed is absent, which keeps a given seed of 0 distinct from no seed; play then
    // takes one from the clock and prints it, so that the run can be repeated.
    std::optional<std::uint64_t> seed;
    QString log;
    // A non-empty path makes main replay that log instead of playing; the other options are still
    // checked but have no effect then.
    QString verify;
};

bool contains(const std::vector<Seat>& seats, Seat seat) {
    return std::find(seats.begin(), seats.end(), seat) != seats.end();
}

// Exits with status 2, the status parseToolCommandLine also uses for a bad command line. As it
// never returns, the code after a failed check can rely on the value being good.
[[noreturn]] void badArgument(const QString& message) {
    std::fprintf(stderr, "tarnivel-selfplay: %s\n", qPrintable(message));
    std::exit(2);
}

std::vector<Seat> parseSeatList(const QString& option, const QString& text) {
    std::vector<Seat> seats;
    for (const QString& item : text.split(',')) {
        // One digit, as the seats are written: "-0", "+1" or "01" is no seat.
        const QString digit = item.trimmed();
        // The size is tested first, so an empty item, as in "0,,2", gives -1 without reading
        // digit[0]. "2" gives '2' - '0' = 2, and "12" gives -1.
        const int seat = digit.size() == 1 && digit[0] >= u'0' && digit[0] <= u'9'
                             ? digit[0].unicode() - u'0'
                             : -1;
        // Catches both the -1 from above and a single digit that is too high, such as "7".
        if (seat < 0 || seat >= kSeats) {
            badArgument(QString("--%1: '%2' is not a seat 0..3").arg(option, item));
        }
        // Without this, "--seats 2,2" would meet the two-seat minimum in parseOptions, and play
        // would add the tally of seat 2 twice and see it tie with itself.
        if (std::find(seats.begin(), seats.end(), seat) != seats.end()) {
            badArgument(QString("--%1: seat %2 is listed twice").arg(option).arg(seat));
        }
        seats.push_back(seat);
    }
    // Sorted so that "2,0" and "0,2" give the same lists in the log's start line and the same
    // order in the summary.
    std::sort(seats.begin(), seats.end());
    return seats;
}

// The order of the checks matters: --seats comes first because the level lists are tested against
// options.seats, and each level list is tested against those filled before it.
Options parseOptions(QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays computer-against-computer games of Tarnivel on virtual time.");
    const QCommandLineOption games("games", "Number of games to play (default 1).", "N");
    const QCommandLineOption seats("seats", "Seats in play, comma-separated (default 0,2).",
                                   "LIST");
    const QCommandLineOption random(
        "random", "Seats that play a uniformly random legal move instead of the best one.", "LIST");
    const QCommandLineOption strong(
        "strong", "Seats that play at the Strong level instead of the Standard one.", "LIST");
    const QCommandLineOption expert(
        "expert", "Seats that play at the Expert level instead of the Standard one.", "LIST");
    const QCommandLineOption seed("seed", "Seed; the same seed gives the same log.", "S");
    const QCommandLineOption log(
        "log", "Writes a JSON Lines log to FILE ('-' for standard output).", "FILE");
    const QCommandLineOption verify("verify",
                                    "Replays a log through the rules and checks every board and "
                                    "tally ('-' for standard input).",
                                    "FILE");
    parser.addOptions({games, seats, random, strong, expert, seed, log, verify});
    parseToolCommandLine(parser, app, "tarnivel-selfplay");
    if (!parser.positionalArguments().isEmpty()) {
        badArgument("unexpected argument '" + parser.positionalArguments().first() + "'");
    }

    Options options;
    if (parser.isSet(games)) {
        bool ok = false;
        options.games = parser.value(games).toInt(&ok);
        if (!ok || options.games < 1) {
            badArgument("--games: '" + parser.value(games) + "' is not a positive number");
        }
    }
    if (parser.isSet(seats)) {
        options.seats = parseSeatList("seats", parser.value(seats));
        // parseSeatList has refused duplicates, so the size counts different seats.
        if (options.seats.size() < 2) {
            badArgument("--seats: at least two seats must play");
        }
    }
    // A list of seats in play that play in some other way than the Standard one.
    const auto playingSeats = [&](const QCommandLineOption& option) {
        const QString name = option.names().constFirst();
        std::vector<Seat> list = parseSeatList(name, parser.value(option));
        for (const Seat seat : list) {
            // Compares with the final list, whether given or default: "--strong 1" without --seats
            // is refused, as only seats 0 and 2 play.
            if (!contains(options.seats, seat)) {
                badArgument(QString("--%1: seat %2 is not in play").arg(name).arg(seat));
            }
        }
        return list;
    };
    if (parser.isSet(random)) {
        options.randomSeats = playingSeats(random);
    }
    if (parser.isSet(strong)) {
        options.strongSeats = playingSeats(strong);
        // Only the random list can clash yet, as the expert list is still empty; the --expert
        // checks below cover the remaining two pairs.
        for (const Seat seat : options.strongSeats) {
            if (contains(options.randomSeats, seat)) {
                badArgument(QString("--strong: seat %1 also plays at random").arg(seat));
            }
        }
    }
    if (parser.isSet(expert)) {
        options.expertSeats = playingSeats(expert);
        for (const Seat seat : options.expertSeats) {
            if (contains(options.randomSeats, seat)) {
                badArgument(QString("--expert: seat %1 also plays at random").arg(seat));
            }
            if (contains(options.strongSeats, seat)) {
                badArgument(QString("--expert: seat %1 also plays at the Strong level").arg(seat));
            }
        }
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        // `ok` also turns false for a number too large for 64 bits, so such a seed is refused
        // rather than cut down.
        options.seed = parser.value(seed).toULongLong(&ok);
        if (!ok) {
            badArgument("--seed: '" + parser.value(seed) + "' is not a whole number");
        }
    }
    options.log = parser.value(log);
    // An empty name would otherwise be taken as no log at all, since LogFile treats an empty path
    // as disabled.
    if (parser.isSet(log) && options.log.isEmpty()) {
        badArgument("--log: no file name given");
    }
    options.verify = parser.value(verify);
    return options;
}

// The log: streamed to standard output for "-" (so that a reader can check games as they are
// played), else gathered and written as a whole file at the end, so that a log that cannot be
// written whole is not left behind in part.
class LogFile {
public:
    explicit LogFile(const QString& path) : m_path(path) {}

    bool enabled() const { return !m_path.isEmpty(); }
    bool toStandardOutput() const { return m_path == "-"; }
    // Takes one line without its newline and drops it when there is no log. For a named file the
    // text stays in memory until finish(), so it grows with the number of games.
    void line(const std::string& text) {
        if (toStandardOutput()) {
            std::fputs(text.c_str(), stdout);
            std::fputc('\n', stdout);
        } else if (enabled()) {
            m_text += text;
            m_text += '\n';
        }
    }
    // Writes the gathered log; an empty string on success, else the reason. Standard output is
    // checked when it is closed.
    QString finish() const {
        if (!enabled() || toStandardOutput()) {
            return {};
        }
        return writeToolOutput(m_path, QByteArray::fromStdString(m_text));
    }

private:
    QString m_path;
    std::string m_text;
};

SeatEntries computerEntries(const std::vector<Seat>& seats) {
    SeatEntries entries;
    for (const Seat seat : seats) {
        entries[seat] = "computer";
    }
    return entries;
}

// Plays the games, then prints the summary and writes the log. Returns 1 only when the gathered
// log cannot be written.
int play(const Options& options) {
    const std::uint64_t seed = options.seed.value_or(SteadyClock().seed());
    LogFile log(options.log);
    VirtualSessionLoop loop(seed);
    HeadlessView view;
    XoshiroRandom random(seed);
    TurnController controller(view, loop, random);
    // A reference to the controller's own state, not a copy, so the callbacks and the tally below
    // see the board as it stands when they run.
    const GameState& state = controller.state();
    for (const Seat seat : options.randomSeats) {
        controller.setMoveChoice(seat, MoveChoice::UniformRandom);
    }
    for (const Seat seat : options.strongSeats) {
        controller.setMoveChoice(seat, MoveChoice::Strong);
    }
    for (const Seat seat : options.expertSeats) {
        controller.setMoveChoice(seat, MoveChoice::Expert);
    }
    const auto isRandom = [&](Seat seat) { return contains(options.randomSeats, seat); };
    const auto isStrong = [&](Seat seat) { return contains(options.strongSeats, seat); };
    const auto isExpert = [&](Seat seat) { return contains(options.expertSeats, seat); };

    // Declared outside the loop because both callbacks capture it by reference; the log lines of a
    // game thus carry the loop's current number, counted from 0.
    int game = 0;
    view.setEntries(computerEntries(options.seats));
    view.setOnSetUp([&] {
        RecordStart start = recordStartOf(state, game);
        start.random = options.randomSeats;
        start.strong = options.strongSeats;
        start.expert = options.expertSeats;
        // The loop and the random source are made once for the run, so every start line carries
        // the seed of the whole run, not one of its own game.
        start.seed = seed;
        log.line(startLine(start));
    });
    controller.setMoveObserver([&](Seat seat, const CandidateMove& move) {
        if (!log.enabled()) {
            return;
        }
        // A random seat's move is logged without a score, because its score did not choose it.
        log.line(moveLine(game, seat, move.cell, move.tile, move.rotation,
                          isRandom(seat) ? std::nullopt : std::optional<double>(move.score),
                          state.board));
    });

    struct SeatTotals {
        long tiles = 0;
        long score = 0;
        int wins = 0;
        int ties = 0;
    };
    // Indexed by seat number; the entries of seats not in play stay zero and are not printed.
    std::array<SeatTotals, kSeats> totals{};
    const auto started = std::chrono::steady_clock::now();
    for (game = 0; game < options.games; ++game) {
        controller.onNewGameCommand();
        // Must have returned before the tally is taken, as the lines below treat the board as that
        // of a finished game.
        loop.run();
        const FinalTally tally = computeFinalTally(state.board);
        log.line(endLine(game, tally, false));
        // Starts below zero so that a first seat with score 0 still becomes the leader.
        int best = -1;
        int leaders = 0;
        for (const Seat seat : options.seats) {
            totals[seat].tiles += tally.tiles[seat];
            totals[seat].score += tally.score[seat];
            if (tally.score[seat] > best) {
                best = tally.score[seat];
                leaders = 1;
            } else if (tally.score[seat] == best) {
                ++leaders;
            }
        }
        // Needs a second pass, as the number of leaders is known only after all seats are seen.
        // Scores 40, 55, 55 end with best 55 and two leaders, so both get a tie and nobody a win;
        // 40, 55, 30 give the second seat a win.
        for (const Seat seat : options.seats) {
            if (tally.score[seat] == best) {
                (leaders == 1 ? totals[seat].wins : totals[seat].ties) += 1;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // With the log on standard output the summary goes to standard error, so that a reader of the
    // log gets nothing but log lines.
    std::FILE* out = log.toStandardOutput() ? stderr : stdout;
    std::fprintf(out, "seed %llu\ngames %d\n", static_cast<unsigned long long>(seed),
                 options.games);
    for (const Seat seat : options.seats) {
        std::fprintf(out, "seat %d (%s): mean tiles %.2f, mean score %.2f, wins %d, ties %d\n",
                     seat,
                     isRandom(seat)   ? "random"
                     : isStrong(seat) ? "strong"
                     : isExpert(seat) ? "expert"
                                      : "standard",
                     static_cast<double>(totals[seat].tiles) / options.games,
                     static_cast<double>(totals[seat].score) / options.games, totals[seat].wins,
                     totals[seat].ties);
    }
    std::fprintf(out, "games per second %.0f\n", seconds > 0 ? options.games / seconds : 0.0);
    // Comes after the summary, so the results are still printed when the log cannot be written.
    if (const QString error = log.finish(); !error.isEmpty()) {
        std::fprintf(stderr, "tarnivel-selfplay: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

// Replays every game of the log through the rules and compares each logged board, score and
// tally with what the rules give. Prints the first difference. A last game without its end is
// a saved game that was not finished, and is consistent as far as it goes.
int verify(const QString& path) {
    QFile file;
    bool opened = false;
    if (path == "-") {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        std::fprintf(stderr, "tarnivel-selfplay: cannot read the log '%s': %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    RecordReplay replay;
    // Read to the end of the input: a pipe may have no line waiting yet without having ended.
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        // False only for a last line that ends without a newline. A blank line arrives as "\n", so
        // it does not end the loop and is passed on as empty text.
        const bool whole = line.endsWith('\n');
        // A whole line goes to takeLine without its newline, while a cut one is left to
        // refuseCutLine to judge. Both return false for a refusal, with the reason in
        // replay.error().
        if (whole ? !replay.takeLine(std::string_view(line.constData(), line.size() - 1))
                  : !replay.refuseCutLine()) {
            std::fprintf(stderr, "tarnivel-selfplay: %s %s\n", qPrintable(path),
                         replay.error().c_str());
            return 1;
        }
    }
    // An empty input passes the loop without a refusal and would otherwise be reported as
    // consistent.
    if (replay.games() == 0) {
        std::fprintf(stderr, "tarnivel-selfplay: %s holds no game\n",
                     path == "-" ? "standard input" : qPrintable(path));
        return 1;
    }
    std::printf("%ld games, %ld moves: consistent%s\n", replay.games(), replay.moves(),
                !replay.gameEnded() ? "; the last game goes on" : "");
    return 0;
}

}  // namespace
}  // namespace tarnivel

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const tarnivel::Options options = tarnivel::parseOptions(app);
    int status =
        options.verify.isEmpty() ? tarnivel::play(options) : tarnivel::verify(options.verify);
    // Runs after a failure too, and only ever raises the status to 1. Log lines streamed by "--log
    // -" are written unchecked, so this is where their loss shows.
    if (const QString error = tarnivel::closeStandardOutput(); !error.isEmpty()) {
        std::fprintf(stderr, "tarnivel-selfplay: %s\n", qPrintable(error));
        status = 1;
    }
    return status;
}
