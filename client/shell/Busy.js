// SPDX-License-Identifier: GPL-3.0-or-later
.pragma library

// Runs a button's action under its BusyState: a second press while the first
// runs does nothing. The action may return a Promise or a QCoro task (anything
// with then()); the state is ready again when it settles. Errors are logged.
function run(state, action) {
    if (typeof action !== "function" || !state.begin())
        return;
    let result;
    try {
        result = action();
    } catch (error) {
        state.fail(String(error));
        return;
    }
    if (result instanceof Promise) {
        result.then(function () { state.finish(); }, function (error) { state.fail(String(error)); });
    } else if (result && typeof result.then === "function") {
        result.then(function () { state.finish(); });
    } else {
        state.finish();
    }
}
