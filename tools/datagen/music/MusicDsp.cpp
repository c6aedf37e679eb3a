#include "music/MusicDsp.h"

#include <array>

namespace MusicDsp {

namespace {

constexpr int TableSize = 4096;

struct SineTable {
    std::array<float, TableSize + 1> values;
    SineTable() {
        for (int i = 0; i <= TableSize; ++i)
            values[size_t(i)] = float(std::sin(2.0 * Pi * i / TableSize));
    }
};

const SineTable Table;

} // namespace

float sine(double phase) {
    const double position = (phase - std::floor(phase)) * TableSize;
    const int index = int(position);
    // A phase a hair below a whole number rounds up to the table's end.
    if (index >= TableSize)
        return Table.values[0];
    const float fraction = float(position - index);
    return Table.values[size_t(index)] +
           fraction * (Table.values[size_t(index) + 1] - Table.values[size_t(index)]);
}

} // namespace MusicDsp
