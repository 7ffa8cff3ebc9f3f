/*
 * Creates and destroys the application object where QCoreApplication is a complete type.
 */
#include "support/toolkit.h"

#include <QCoreApplication>

namespace vokuna {

Toolkit::Toolkit(int& argc, char** argv) : application_(std::make_unique<QCoreApplication>(argc, argv)) {}

Toolkit::~Toolkit() = default;

}  // namespace vokuna
