// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/orientationlock.h"

// Sets a flag for others to read; nothing is rotated.
void OrientationLock::restrictToPortraitUp()
{
    m_portraitUpOnly = true;
}
