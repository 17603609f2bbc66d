// The About box: the program's logo, the product name with its year and three credit
// lines, and an OK button. Created once, hidden, and shown modally from the menu.
#pragma once

#include <functional>
#include <memory>

#include "win/button.h"
#include "win/form.h"
#include "win/label.h"
#include "win/picture.h"

namespace widget {

class TAboutBox : public win::TForm {
public:
    TAboutBox();
    ~TAboutBox() override;

    class Bevel;

    std::unique_ptr<Bevel> Panel1;
    win::TImage ProgramIcon;
    win::TLabel ProductName;
    win::TLabel Version;
    win::TLabel Copyright;
    win::TLabel Comments;
    win::TButton OKButton;

    void OKButtonClick();
};

extern TAboutBox* AboutBox;

}  // namespace widget
