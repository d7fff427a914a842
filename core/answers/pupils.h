// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// A pupil's number in the answer log.
using PupilId = qint64;

// A child who practises on this computer, by the name the teacher typed.
struct Pupil {
    PupilId id = 0;
    QString name;
    bool operator==(const Pupil&) const = default;
};

// The longest name, in characters as a reader counts them (an emoji is one).
inline constexpr int longestPupilName = 40;

enum class PupilNameProblem { None, Empty, TooLong, Taken, ControlCharacters };

// A name as it is kept: without spaces before or after it, and with each run
// of white space inside it (tabs and line breaks among them) one space, so
// that "Anna " and "Anna" are one name and show as one.
QString cleanedPupilName(const QString& name);

// Why a name cannot be given to a pupil, once cleaned: empty, holding a
// control character no one can see, longer than longestPupilName, or another
// pupil's name without regard to case. The pupil being renamed, if any, may
// keep their own name in another case.
PupilNameProblem pupilNameProblem(const QString& name, const QList<Pupil>& pupils,
                                  std::optional<PupilId> renamed = std::nullopt);

// One line of names pasted at once, and whether it can be a new pupil.
struct ListedPupilName {
    // Counted from 1, as the teacher sees the list.
    int line = 0;
    QString name;
    PupilNameProblem problem = PupilNameProblem::None;
    // The line higher up that already gives the name, when the list itself
    // takes it rather than a pupil.
    std::optional<int> sameAsLine;
};

// The lines of a text: CR, LF and CR LF each end one, and a final line end
// adds no empty line.
QStringList pupilNameLines(const QString& text);

// Each line of the text as a name, cleaned, judged against the pupils and
// the lines above it.
QList<ListedPupilName> judgePupilList(const QString& text, const QList<Pupil>& pupils);

// Whether the first pupil comes before the second in a list by name: as a
// reader sorts names, without regard to case.
bool namedBefore(const Pupil& first, const Pupil& second);

// The pupil with the number, if there is one.
std::optional<Pupil> findPupil(const QList<Pupil>& pupils, PupilId id);
