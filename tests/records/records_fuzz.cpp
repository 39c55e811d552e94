// A fuzz target over the record reader: the input bytes are a record's text, read and replayed
// through the rules as a saved game or a self-play log is. A record of one game that replays,
// its lines written out and read again, replays to the very same game; a record that does not
// says which line and why. A violation aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/game_record.h"

namespace {

[[noreturn]] void violated(const std::string& what) {
    std::fprintf(stderr, "record reader: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnivel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RecordReplay replay;
    replayRecordText(text, replay);
    if (!replay.error().empty()) {
        if (replay.error().rfind("line ", 0) != 0) {
            violated("a refusal that names no line: " + replay.error());
        }
        return 0;
    }
    if (replay.games() != 1) {
        // A later game's lines name it by its number, and replay only after those before it.
        return 0;
    }
    RecordReplay again;
    replayRecordText(recordText(replay.gameLines()), again);
    if (!again.error().empty()) {
        violated("the last game, written out, does not replay: " + again.error());
    }
    if (again.gameLines() != replay.gameLines() || !(again.state().board == replay.state().board) ||
        again.gameEnded() != replay.gameEnded()) {
        violated("the last game, written out, replays to another game");
    }
    return 0;
}
