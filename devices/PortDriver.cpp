#include "PortDriver.h"

TNT40& PortDriver() {
  static TNT40 driver;
  return driver;
}
