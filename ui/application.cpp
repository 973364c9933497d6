/*
 * Registers the accessibility factory, then sets up the application's style.
 */
#include "application.h"

#include "accessibility.h"
#include "look.h"

void setUpApplication(QApplication &app)
{
    installAccessibility();
    look::setUpStyle(app);
}
