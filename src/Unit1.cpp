#include "Unit1.h"

#include "MainWindowLanguage.h"
#include "explorer/Attach.h"
#include "explorer/OnScreen.h"
#include "i18n/Translations.h"
#include "vcl/FormReader.h"

TForm1* Form1 = nullptr;
bool SlideShowOn = false;
std::int32_t SlideNumber = 0;

TForm1::TForm1(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    PublishField("kcURLLabel1", kcURLLabel1);
    PublishField("ImagePermian", ImagePermian);
    PublishField("ImageTriassic", ImageTriassic);
    PublishField("ImageJurassic", ImageJurassic);
    PublishField("ImageCretaceous", ImageCretaceous);
    PublishField("ImagePresent", ImagePresent);
    PublishField("Panel1", Panel1);
    PublishField("ButtonPresent", ButtonPresent);
    PublishField("ButtonCretaceous", ButtonCretaceous);
    PublishField("ButtonJurassic", ButtonJurassic);
    PublishField("ButtonTriassic", ButtonTriassic);
    PublishField("ButtonPermian", ButtonPermian);
    PublishField("ButtonSlideShow", ButtonSlideShow);
    PublishField("ImageDraw", ImageDraw);
    PublishField("Timer1", Timer1);
    PublishMethod("ButtonPresentClick", &TForm1::ButtonPresentClick);
    PublishMethod("ButtonCretaceousClick", &TForm1::ButtonCretaceousClick);
    PublishMethod("ButtonJurassicClick", &TForm1::ButtonJurassicClick);
    PublishMethod("ButtonTriassicClick", &TForm1::ButtonTriassicClick);
    PublishMethod("ButtonPermianClick", &TForm1::ButtonPermianClick);
    PublishMethod("ButtonSlideShowClick", &TForm1::ButtonSlideShowClick);
    PublishMethod("Timer1Timer", &TForm1::Timer1Timer);
    InitInheritedComponent("TForm1");
}

void ShowEra(TEra Era) {
    Form1->ImagePresent->SetVisible(Era == erPresent);
    Form1->ImageCretaceous->SetVisible(Era == erCretaceous);
    Form1->ImageJurassic->SetVisible(Era == erJurassic);
    Form1->ImageTriassic->SetVisible(Era == erTriassic);
    Form1->ImagePermian->SetVisible(Era == erPermian);
}

void TForm1::ButtonPresentClick(vcl::TObject*) {
    ShowEra(erPresent);
}
void TForm1::ButtonCretaceousClick(vcl::TObject*) {
    ShowEra(erCretaceous);
}
void TForm1::ButtonJurassicClick(vcl::TObject*) {
    ShowEra(erJurassic);
}
void TForm1::ButtonTriassicClick(vcl::TObject*) {
    ShowEra(erTriassic);
}
void TForm1::ButtonPermianClick(vcl::TObject*) {
    ShowEra(erPermian);
}

void TForm1::ButtonSlideShowClick(vcl::TObject*) {
    SlideShowOn = !SlideShowOn;
    if (SlideShowOn) {
        ShowEra(erPresent);
        SlideNumber = 1;
        Timer1->SetEnabled(true);
    } else {
        Timer1->SetEnabled(false);
    }
}

void TForm1::Timer1Timer(vcl::TObject*) {
    ++SlideNumber;
    if (SlideNumber == 6)
        SlideNumber = 1;
    ShowEra(static_cast<TEra>(SlideNumber - 1));
}

void RegisterUnit1Classes() {
    vcl::RegisterClass<vcl::TImage>("TImage");
    vcl::RegisterClass<vcl::TLabel>("TLabel");
    vcl::RegisterClass<TkBigLabel>("TkBigLabel");
    vcl::RegisterClass<Tk3DLabel>("Tk3DLabel");
    vcl::RegisterClass<TkcURLLabel>("TkcURLLabel");
    vcl::RegisterClass<vcl::TPanel>("TPanel");
    vcl::RegisterClass<vcl::TButton>("TButton");
    vcl::RegisterClass<vcl::TTimer>("TTimer");
}

int StartUp() {
    try {
        vcl::Application->Initialize();
        vcl::Application->CreateForm(Form1);
        translateMainWindow(*Form1, i18n::installedLanguage());
        explorer::attachTo(Form1->Peer(),
                           {Form1->ImagePresent->Peer(), Form1->ImageCretaceous->Peer(),
                            Form1->ImageJurassic->Peer(), Form1->ImageTriassic->Peer(),
                            Form1->ImagePermian->Peer()});
        // At its stored place, unless that would put part of it off a small screen.
        explorer::keepOnScreenWhenOpened(Form1->Peer());
        vcl::Application->Run();
    } catch (const vcl::Exception& e) {
        vcl::Application->ShowException(e);
    }
    return 0;
}
