// The main window: five era maps, a column of buttons and a slide show.
#pragma once

#include "Mystd.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <cstdint>

class TForm1 : public vcl::TForm {
public:
    TkcURLLabel* kcURLLabel1 = nullptr;
    vcl::TImage* ImagePermian = nullptr;
    vcl::TImage* ImageTriassic = nullptr;
    vcl::TImage* ImageJurassic = nullptr;
    vcl::TImage* ImageCretaceous = nullptr;
    vcl::TImage* ImagePresent = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TButton* ButtonPresent = nullptr;
    vcl::TButton* ButtonCretaceous = nullptr;
    vcl::TButton* ButtonJurassic = nullptr;
    vcl::TButton* ButtonTriassic = nullptr;
    vcl::TButton* ButtonPermian = nullptr;
    vcl::TButton* ButtonSlideShow = nullptr;
    vcl::TImage* ImageDraw = nullptr;
    vcl::TTimer* Timer1 = nullptr;

    void ButtonPresentClick(vcl::TObject* Sender);
    void ButtonCretaceousClick(vcl::TObject* Sender);
    void ButtonJurassicClick(vcl::TObject* Sender);
    void ButtonTriassicClick(vcl::TObject* Sender);
    void ButtonPermianClick(vcl::TObject* Sender);
    void ButtonSlideShowClick(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);

    explicit TForm1(vcl::TComponent* Owner);
};

extern TForm1* Form1;

// The periods shown, from the present back in time; the slide show numbers
// them 1 to 5 in this order.
enum TEra { erPresent, erCretaceous, erJurassic, erTriassic, erPermian };

// True while the slide show runs.
extern bool SlideShowOn;
// The number of the era the slide show showed last; 0 before the first start.
extern std::int32_t SlideNumber;

// Makes the map of Era visible and the other four invisible.
void ShowEra(TEra Era);

// Makes the window's classes known to the stored-form reader.
void RegisterUnit1Classes();

// The program's start-up on an existing application object: builds the main
// window, runs it until it is closed, shows an error that escapes either, and
// answers the exit code, 0.
int StartUp();
