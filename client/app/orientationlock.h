// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

/// Keeps the window upright and portrait. Desktops have no orientation to lock, so this
/// records the request and the window simply opens portrait-shaped; a platform that can
/// rotate would apply it here.
class OrientationLock
{
public:
    void restrictToPortraitUp();
    bool isPortraitUpOnly() const { return m_portraitUpOnly; }

private:
    bool m_portraitUpOnly = false;
};
