#pragma once
// The device-state pictures by image number: 2305/2370 no cabinet in
// service (grey), 2417/2421 cabinet in service (green).
#include <QPixmap>

namespace qelgui {
QPixmap StateImage(unsigned image, int size = 32);
}
