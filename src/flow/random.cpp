#include "flow/random.h"

namespace tarnivel {

double MersenneRandom::uniform() {
    // The top 53 bits scaled by 2^-53 lie in [0, 1) exactly, unlike a rounded division.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

}  // namespace tarnivel
