#include "Sprache.h"

int Sprache = 0;
