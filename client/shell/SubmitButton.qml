// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

import Ovra.Shell

// Submits a form: runs every field's validators; when one fails the errors show
// and nothing else happens; otherwise the handler runs and the button stays busy
// until it completes.
BusyButton {
    id: submit

    required property FormState form
    property string label
    // A function; it may return a Promise or a task to be awaited.
    property var handler

    text: label
    task: function () {
        if (!submit.form.validate() || typeof submit.handler !== "function")
            return undefined
        return submit.handler()
    }
}
