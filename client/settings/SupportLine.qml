// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Settings

// The line under the login form: the maker's web site and the two support numbers,
// each a link that opens the browser or the dialler.
Label {
    id: line

    text: "<a href=\"web\">" + ContactLinks.webSiteLabel + "</a> \u2022 <a href=\"0\">"
          + ContactLinks.supportPhones[0] + "</a> \u2022 <a href=\"1\">" + ContactLinks.supportPhones[1] + "</a>"
    textFormat: Text.StyledText
    linkColor: line.Material.accent
    font.pixelSize: 13
    horizontalAlignment: Text.AlignHCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: ContactLinks.webSiteLabel + ", " + ContactLinks.supportPhones[0] + ", " + ContactLinks.supportPhones[1]
    onLinkActivated: function (link) {
        if (link === "web")
            ContactLinks.open(ContactLinks.webSite)
        else
            ContactLinks.dial(ContactLinks.supportPhones[Number(link)])
    }
}
