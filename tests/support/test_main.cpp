// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_registry.h"

#include "platform/plugins.h"

#include <QApplication>
#include <QTest>
#include <cstring>
#include <vector>

namespace {

struct RegisteredClass {
    const char* name;
    TestFactory factory;
};

std::vector<RegisteredClass>& registeredClasses() {
    static std::vector<RegisteredClass> classes;
    return classes;
}

} // namespace

bool registerTestClass(const char* name, TestFactory factory) {
    registeredClasses().push_back({name, std::move(factory)});
    return true;
}

int main(int argc, char* argv[]) {
    // A first argument that is not an option names the one class to run; the
    // rest go to Qt Test.
    const char* onlyClass = nullptr;
    if (argc > 1 && argv[1][0] != '-') {
        onlyClass = argv[1];
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    QApplication application(argc, argv);
    // The program's own plugins, as the build made them.
    setPluginFolders({QStringLiteral(TALLIMO_PROGRAM_FOLDER)});
    int failedClasses = 0;
    bool ranAny = false;
    for (const RegisteredClass& registered : registeredClasses()) {
        if (onlyClass && std::strcmp(onlyClass, registered.name) != 0)
            continue;
        ranAny = true;
        const std::unique_ptr<QObject> testObject = registered.factory();
        if (QTest::qExec(testObject.get(), argc, argv) != 0)
            ++failedClasses;
    }
    if (!ranAny) {
        qWarning("no test class %s", onlyClass);
        return 1;
    }
    return failedClasses;
}
