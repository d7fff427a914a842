#include "tests/support/test_registry.h"

#include <QApplication>
#include <QTest>
#include <vector>

namespace {

std::vector<TestFactory>& registeredFactories() {
    static std::vector<TestFactory> factories;
    return factories;
}

} // namespace

bool registerTestClass(TestFactory factory) {
    registeredFactories().push_back(std::move(factory));
    return true;
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    int failedClasses = 0;
    for (const TestFactory& factory : registeredFactories()) {
        const std::unique_ptr<QObject> testObject = factory();
        if (QTest::qExec(testObject.get(), argc, argv) != 0)
            ++failedClasses;
    }
    return failedClasses;
}
