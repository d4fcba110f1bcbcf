// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

import Ovra.Kit

// Submits a typed form: the form checks its fields (their errors show) and sends;
// the button is busy while it sends and ready again however sending ends.
BusyButton {
    id: submit

    required property Form form

    busy: submit.form.busy
    onClicked: submit.form.submit()
}
