// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/pupils.h"

#include <QHash>
#include <QRegularExpression>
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

// A name as it is compared: a name kept by an earlier Tallimo, with a space
// after it, is the same as the one typed without.
QString comparedName(const QString& name) {
    return withoutCase(cleanedPupilName(name));
}

bool holdsControlCharacters(const QString& name) {
    return std::any_of(name.cbegin(), name.cend(), [](QChar character) {
        return character.category() == QChar::Other_Control;
    });
}

} // namespace

QString cleanedPupilName(const QString& name) {
    return name.simplified();
}

PupilNameProblem pupilNameProblem(const QString& name, const QList<Pupil>& pupils,
                                  std::optional<PupilId> renamed) {
    const QString cleaned = cleanedPupilName(name);
    if (cleaned.isEmpty())
        return PupilNameProblem::Empty;
    if (holdsControlCharacters(cleaned))
        return PupilNameProblem::ControlCharacters;
    if (readCharacterCount(cleaned) > longestPupilName)
        return PupilNameProblem::TooLong;
    const QString compared = comparedName(cleaned);
    const bool taken = std::any_of(pupils.cbegin(), pupils.cend(), [&](const Pupil& pupil) {
        return pupil.id != renamed && comparedName(pupil.name) == compared;
    });
    return taken ? PupilNameProblem::Taken : PupilNameProblem::None;
}

QStringList pupilNameLines(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<ListedPupilName> judgePupilList(const QString& text, const QList<Pupil>& pupils) {
    QList<ListedPupilName> judged;
    // The line each name to be added stands on.
    QHash<QString, int> lineOfName;
    const QStringList lines = pupilNameLines(text);
    for (int index = 0; index < lines.size(); ++index) {
        ListedPupilName listed{index + 1, cleanedPupilName(lines[index]),
                               pupilNameProblem(lines[index], pupils), std::nullopt};
        if (listed.problem == PupilNameProblem::None) {
            const QString compared = comparedName(listed.name);
            if (const auto earlier = lineOfName.constFind(compared); earlier != lineOfName.cend()) {
                listed.problem = PupilNameProblem::Taken;
                listed.sameAsLine = *earlier;
            } else {
                lineOfName.insert(compared, listed.line);
            }
        }
        judged.append(listed);
    }
    return judged;
}

bool namedBefore(const Pupil& first, const Pupil& second) {
    return QString::localeAwareCompare(first.name.toCaseFolded(), second.name.toCaseFolded()) < 0;
}

std::optional<Pupil> findPupil(const QList<Pupil>& pupils, PupilId id) {
    const auto found = std::find_if(pupils.cbegin(), pupils.cend(),
                                    [id](const Pupil& pupil) { return pupil.id == id; });
    return found == pupils.cend() ? std::nullopt : std::optional(*found);
}
