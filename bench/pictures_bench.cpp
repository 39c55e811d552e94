// Composing the whole picture bank happens once before the main window shows; it must stay
// well under 5 ms so that start-up does not wait on it.
#include <benchmark/benchmark.h>

#include "ui/board/pictures.h"

namespace tarnivel {
namespace {

void BM_ComposePictureBank(benchmark::State& state) {
    for (auto _ : state) {
        PictureBank bank;
        benchmark::DoNotOptimize(bank.imgSource(kPictures - 1).constBits());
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
