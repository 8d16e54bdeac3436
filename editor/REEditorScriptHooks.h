#pragma once

// The level editor's script verbs, printer and checks: `call editor ...`, `print editor`,
// `expect editor ...`. Names are the rest of the line (scripts have no quoting). Main thread.
struct REEditorScriptHooks {
    static void Register();
};
