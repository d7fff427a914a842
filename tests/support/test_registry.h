#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Each test file registers its test class; the shared main runs them all, so
// one executable per program folder holds every class of that folder.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTestClass(TestFactory factory);

#define TALLIMO_TEST(TestClass)                                                                    \
    [[maybe_unused]] static const bool TestClass##Registered =                                     \
        registerTestClass([] { return std::make_unique<TestClass>(); });
