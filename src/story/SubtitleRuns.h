#pragma once
// The subtitle runs: conversations and story texts shown line by line on a fixed timetable when
// their object is switched on. Each member is its own fields and its table (SubtitleRuns.cpp);
// the lines' texts and voices are the subtitle objects of the level data.
#include "story/Timetable.h"

// The call that opens the story: a ring, six lines, a second ring.
class TelefonRazgovorIntro : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Zvonok, Zvonok2;  // ring sounds
    engine::Ref<engine::GameObject> Intro01, Intro02, Intro03, Intro04, Intro05, Intro06;

    void Start() override;

    ENGINE_REFLECT(TelefonRazgovorIntro,
                   FIELDS(Zvonok, Zvonok2, Intro01, Intro02, Intro03, Intro04, Intro05, Intro06))

private:
    static const Step<TelefonRazgovorIntro> kSteps[];
};

// The answered call: eleven lines, then the camcorder, the batteries and the task are handed
// over (90.6 s after it starts).
class TelefonOtvet : public CaptionBox {
public:
    engine::Ref<engine::GameObject> Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
        Label9, Label10, Label11;
    engine::Ref<engine::GameObject> CameraOFF, CameraON, Batt1, Batt2, OFFTelefon, CameraPoisk,
        Zadanie;

    void Start() override;

    ENGINE_REFLECT(TelefonOtvet, BASE(CaptionBox),
                   FIELDS(Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9,
                          Label10, Label11, CameraOFF, CameraON, Batt1, Batt2, OFFTelefon,
                          CameraPoisk, Zadanie))

private:
    static const Step<TelefonOtvet> kSteps[];
    void handOver();  // the camcorder, its batteries and the task
};

// The last level's call: twelve lines, the line goes dead, and the end of the game begins
// (73 s after it starts).
class TelefonRazgovorL11 : public CaptionBox {
public:
    engine::Ref<engine::GameObject> Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
        Label9, Label10, Label11, Label12;
    engine::Ref<engine::GameObject> SaundOFF, SaundON, Anfriz, SaundENDTelefon, ENDGame;

    void Start() override;

    ENGINE_REFLECT(TelefonRazgovorL11, BASE(CaptionBox),
                   FIELDS(Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9,
                          Label10, Label11, Label12, SaundOFF, SaundON, Anfriz, SaundENDTelefon,
                          ENDGame))

private:
    static const Step<TelefonRazgovorL11> kSteps[];
    void lineDead();  // the last line is gone, the view freezes, the dead tone
};

// A level's opening lines; the phone rings during the second one.
class TextStart : public CaptionBox {
public:
    engine::Ref<engine::GameObject> TextLebel1, TextLabel2, TextLabel3;
    engine::Ref<engine::GameObject> Telefon, UnFreez, StartLogo;

    void Start() override;

    ENGINE_REFLECT(TextStart, BASE(CaptionBox),
                   FIELDS(TextLebel1, TextLabel2, TextLabel3, Telefon, UnFreez, StartLogo))

private:
    static const Step<TextStart> kSteps[];
};

// The intro's four story pages; then the picture fades out slowly and "LoadLevel3" loads
// (67 s after it starts).
class TextIntroPlay : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Text1, Text2, Text3, Text4;

    void Start() override;
    engine::Co nextload();  // loads "LoadLevel3" synchronously

    ENGINE_REFLECT(TextIntroPlay, FIELDS(Text1, Text2, Text3, Text4), OPS(nextload))

private:
    static const Step<TextIntroPlay> kSteps[];
    engine::Co Run();
    void fadeOutSlowly();
};

// Level four's nine lines.
class IIL4 : public CaptionBox {
public:
    engine::Ref<engine::GameObject> Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9;

    void Start() override;

    ENGINE_REFLECT(IIL4, BASE(CaptionBox),
                   FIELDS(Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9))

private:
    static const Step<IIL4> kSteps[];
};

// Level six's lines, during which one character dies and the other turns away.
class IIL6 : public CaptionBox {
public:
    engine::Ref<engine::GameObject> Text1, Text2, Text3, Text4, Text5, Text6;
    engine::Ref<engine::GameObject> Max1, Max2, Smert, Alma1, Alma2;

    void Start() override;

    ENGINE_REFLECT(IIL6, BASE(CaptionBox),
                   FIELDS(Text1, Text2, Text3, Text4, Text5, Text6, Max1, Max2, Smert, Alma1,
                          Alma2))

private:
    static const Step<IIL6> kSteps[];
    void death();       // Max1 gives way to his death and to Max2
    void almaLeaves();  // the fifth line and Alma1 go
};
