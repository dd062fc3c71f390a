#pragma once
// The shared fonts of gadgets: the interface font (type 5 of the framework's shared fonts) and its bold
// form (type 6). Made on first use, kept for the process.

class TFont;

const TFont& GadgetFont(bool bold);
