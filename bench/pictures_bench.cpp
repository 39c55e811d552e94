// Composing the whole picture bank (each picture is composed the first time it is shown, the
// racks' 68 as the main window is built) must stay well under 5 ms, so that neither start-up nor
// a game waits on it.
#include <benchmark/benchmark.h>

#include "ui/board/pictures.h"

namespace tarnivel {
namespace {

void BM_ComposePictureBank(benchmark::State& state) {
    for (auto _ : state) {
        PictureBank bank;
        for (int number = 0; number < kPictures; ++number) {
            benchmark::DoNotOptimize(bank.imgSource(number).constBits());
        }
    }
}
BENCHMARK(BM_ComposePictureBank)->Unit(benchmark::kMillisecond);

void BM_ComposeTilePicture(benchmark::State& state) {
    for (auto _ : state) {
        QImage picture = composeTilePicture(3, 3, 16);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ComposeTilePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnivel
