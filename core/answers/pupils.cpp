// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/pupils.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// Characters as a reader counts them: a letter with its accents, or a whole
// emoji, is one.
int readCharacterCount(const QString& text) {
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (boundaries.toNextBoundary() >= 0)
        ++count;
    return count;
}

// Names compared without regard to case: "Groß" and "GROSS" are one name.
QString withoutCase(const QString& name) {
    return name.toUpper().toCaseFolded();
}

} // namespace

PupilNameProblem pupilNameProblem(const QString& name, const QList<Pupil>& pupils,
                                  std::optional<PupilId> renamed) {
    if (name.trimmed().isEmpty())
        return PupilNameProblem::Empty;
    if (readCharacterCount(name) > longestPupilName)
        return PupilNameProblem::TooLong;
    const QString folded = withoutCase(name);
    const bool taken = std::any_of(pupils.cbegin(), pupils.cend(), [&](const Pupil& pupil) {
        return pupil.id != renamed && withoutCase(pupil.name) == folded;
    });
    return taken ? PupilNameProblem::Taken : PupilNameProblem::None;
}

bool namedBefore(const Pupil& first, const Pupil& second) {
    return QString::localeAwareCompare(first.name.toCaseFolded(), second.name.toCaseFolded()) < 0;
}

std::optional<Pupil> findPupil(const QList<Pupil>& pupils, PupilId id) {
    const auto found = std::find_if(pupils.cbegin(), pupils.cend(),
                                    [id](const Pupil& pupil) { return pupil.id == id; });
    return found == pupils.cend() ? std::nullopt : std::optional(*found);
}
