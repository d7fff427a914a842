// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/questions/question_generator.h"

#include <QList>
#include <random>

// Answers draws from a script and records the range of every draw; running
// out of draws, or a draw outside its range, is a test failure.
class ScriptedSource final : public RandomSource {
public:
    explicit ScriptedSource(QList<int> script) : values(std::move(script)) {}

    int next(int n) override {
        ranges.append(n);
        if (values.isEmpty())
            qFatal("the script ran out of draws");
        const int value = values.takeFirst();
        if (value < 0 || value >= n)
            qFatal("a scripted draw lies outside its range");
        return value;
    }

    QList<int> values;
    QList<int> ranges;
};

// A repeatable stream of uniform draws.
class SeededSource final : public RandomSource {
public:
    explicit SeededSource(unsigned seed) : engine(seed) {}
    int next(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine); }

private:
    std::mt19937 engine;
};
