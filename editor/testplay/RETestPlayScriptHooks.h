#pragma once

// Script hooks of test play: `print testplay`, `expect testplay FIELD VALUE` (or FIELD at-least
// NUMBER) and `call testplay play | revive accept | revive decline | editor`.
class RETestPlayScriptHooks {
public:
    static void Register();
};
