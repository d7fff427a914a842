// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// The file name a log is set aside under when it cannot be used: the same
// folder, its name with the day added ("answers-2026-12-17.sqlite"), and a
// number after it when that name is taken.
QString setAsidePath(const QString& path, const QDate& day);
// Renames an unusable log to its set-aside name, so that a new one can be
// started; returns the new name.
QString setAnswerLogAside(const QString& path, const QDate& day);
