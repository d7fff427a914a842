// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/class_summary_order.h"

#include <algorithm>
#include <optional>

namespace {

// A pupil with no answers in the operation gets nullopt. std::optional ranks nullopt below any
// value, so such a pupil comes first when ascending and last when descending.
std::optional<double> percentRight(const Tally& tally) {
    return tally.total() ? std::optional(tally.percentRight()) : std::nullopt;
}

bool lessIn(ClassColumn column, const PupilSummary& first, const PupilSummary& second) {
    switch (column) {
    case ClassColumn::Pupil:
        return namedBefore(first.pupil, second.pupil);
    case ClassColumn::Answers:
        return first.answers < second.answers;
    case ClassColumn::LastPractised:
        return first.lastPractised < second.lastPractised;
    case ClassColumn::Addition:
    case ClassColumn::Subtraction:
    case ClassColumn::Multiplication:
    case ClassColumn::Division:
        break;
    }
    // The four operation columns follow one another from Addition, so Subtraction gives 3 - 2 = 1
    // as its index into byOperation.
    const auto operation = std::size_t(int(column) - int(ClassColumn::Addition));
    return percentRight(first.byOperation[operation]) < percentRight(second.byOperation[operation]);
}

} // namespace

void sortClassSummary(QList<PupilSummary>& summaries, ClassColumn column, Qt::SortOrder order) {
    // Descending order swaps the arguments instead of negating the result. Equal pupils then still
    // compare false both ways, so stable_sort keeps their order.
    std::stable_sort(summaries.begin(), summaries.end(),
                     [column, order](const PupilSummary& first, const PupilSummary& second) {
                         return order == Qt::AscendingOrder ? lessIn(column, first, second)
                                                            : lessIn(column, second, first);
                     });
}
