/*
 * Declares high() and brings in mid/mid.h and QString.
 */
#pragma once

#include <QtCore/QString>

#include "mid/mid.h"

int high();
