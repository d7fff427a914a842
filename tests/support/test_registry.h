// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Each test file registers its test class; the shared main runs them all, or
// only the class named by the first argument, so one executable per program
// folder holds every class of that folder and each class is a test of its own.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTestClass(const char* name, TestFactory factory);

#define TALLIMO_TEST(TestClass)                                                                    \
    [[maybe_unused]] static const bool TestClass##Registered =                                     \
        registerTestClass(#TestClass, [] { return std::make_unique<TestClass>(); });
