#pragma once

// The application: runs the main dialog modally; when the dialog closes,
// by whichever of its endings, the program ends.
class CMainApp {
public:
    void InitInstance();
};
