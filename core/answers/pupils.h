// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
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

enum class PupilNameProblem { None, Empty, TooLong, Taken };

// Why a name cannot be given to a pupil: empty or only spaces, longer than
// longestPupilName, or another pupil's name without regard to case. The pupil
// being renamed, if any, may keep their own name in another case.
PupilNameProblem pupilNameProblem(const QString& name, const QList<Pupil>& pupils,
                                  std::optional<PupilId> renamed = std::nullopt);

// Whether the first pupil comes before the second in a list by name: as a
// reader sorts names, without regard to case.
bool namedBefore(const Pupil& first, const Pupil& second);

// The pupil with the number, if there is one.
std::optional<Pupil> findPupil(const QList<Pupil>& pupils, PupilId id);
