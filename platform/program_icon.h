#pragma once

#include <QIcon>

// The program's icon in the sizes a desktop needs.
QIcon programIcon();
