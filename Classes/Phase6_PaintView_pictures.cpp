// The five pictures: an elephant by a pond, a giraffe under a tree, a car, a rocket among the
// planets and a fish. Parts that are never painted carry their own colour; the others are white
// until a pencil tints them. Part points and label points written as fixed numbers belong to the
// game's layout; the rest follow from the outlines.
#include "Classes/Phase6_PaintView_pictures.h"

namespace Phase6_PaintView_pictures {
namespace {

// Holds the five pictures as constant tables and hands one out by number through picture(). Each
// table lists a picture's parts, where a part's number is its place counted from 1. A parallel
// list names the parts that show a label, and a row in kPictures joins both with the file name
// pattern, touch rules, needed count and completion line. The scene builds its sprites from a row
// and compares needs with the chosen pencil, so the order of parts, the label lists and the needed
// counts must change together.
constexpr const char* kInk = "#2b2233";
// Used for the elephant's tusk and toenails. In these tables a part has either a fill or a number
// in needs, never both, so a part given this colour cannot be painted.
constexpr const char* kIvory = "#fffaf0";
// Shared by the car's two windows, parts 2 and 12, which have no needs and so never add to the
// car's painted count.
constexpr const char* kGlass = "#bfe6ff";
// Shared by the rocket's three star parts, 27 to 29, each of which draws two stars. The elephant's
// sun has the same colour written out in its own row, so a change here does not reach it.
constexpr const char* kStar = "#ffd43b";

// --- picture 1: the elephant sprays water by its pond ----------------------------------------------
constexpr Part kElephant[] = {
    // 1 the splash of water from the trunk
    {.needs = 5,
     .shape =
         "P 827 649  809 622  777 631  780 598  750 585  774 562  759 532  792 530  800 498  827 517  854 498"
         "  862 530  895 532  880 562  904 585  874 598  877 631  845 622  D 800 560 808 586  D 850 600 860 "
         "580",
     .label = LabelAt::Centre,
     .at = {827, 571}},
    // 2 body, legs and tail
    {.needs = 9,
     .shape =
         "S 352 335  378 435  445 492  560 510  690 497  768 445  792 365  770 292  700 262  560 254  430 262"
         "  372 290  R 404 128 60 160 24  R 498 126 60 160 24  R 648 126 60 160 24  R 734 128 60 160 24"
         "  D 358 405 338 378 330 338  S 318 338  332 342  340 320  328 300  314 314",
     .label = LabelAt::Local,
     .labelPoint = {426, 230},
     .at = {554, 319}},
    // 3 the flower's blossom
    {.needs = 7,
     .shape = "E 203 369 20 20  E 182 354 20 20  E 190 329 20 20  E 216 329 20 20  E 224 354 20 20"
              "  E 203 348 18 18",
     .label = LabelAt::HalfAndQuarter,
     .at = {203, 347},
     .scale = 1.08f,
     .labelZ = 12},
    // 4 a falling drop
    {.needs = 5, .shape = "S 718 704  740 664  736 634  718 626  700 634  696 664"},
    // 5 the flower's stem and leaves
    {.shape = "R 199 108 10 198 5  S 207 196  236 214  262 244  232 240  209 214  S 201 168"
              "  182 180  168 206  186 204  203 186",
     .fill = "#5cb85c"},
    // 6 the sun
    {.shape =
         "E 275 610 44 44  P 275 678  263 656  241 669  241 644  216 644  229 622  207 610  229 598  216 576"
         "  241 576  241 551  263 564  275 542  287 564  309 551  309 576  334 576  321 598  343 610  321 622"
         "  334 644  309 644  309 669  287 656",
     .fill = "#ffd43b"},
    // 7, 8 clouds
    {.shape = "S 380 650  398 676  440 684  480 680  508 664  510 636  480 622  430 618  392 626",
     .fill = "#e6f3fc"},
    {.shape = "S 560 692  576 712  612 716  644 708  654 690  634 676  596 672  570 678", .fill = "#e6f3fc"},
    // 9 a bird
    {.shape = "D 520 600 535 612 548 602 561 612 576 600", .fill = kInk},
    // 10 the grass
    {.needs = 4,
     .shape = "S 172 50  550 48  928 50  930 200  900 208  868 200  840 180  815 158  780 146"
              "  720 140  640 142  560 140  480 142  400 140  340 146  290 160  240 172  200 172"
              "  174 160",
     .label = LabelAt::Local,
     .labelPoint = {715, 113},
     .labelZ = 12},
    // 11 the pond
    {.needs = 6,
     .shape = "E 300 92 78 30  D 262 90 290 96  D 318 84 336 88",
     .label = LabelAt::Design,
     .labelPoint = {300, 92}},
    // 12 head
    {.needs = 9,
     .shape = "E 805 445 80 82  D 800 410 814 402 830 405",
     .label = LabelAt::Design,
     .labelPoint = {826, 426}},
    // 13 ear
    {.needs = 9,
     .shape = "S 728 502  768 522  796 492  792 432  766 396  734 392  710 420  704 466",
     .label = LabelAt::Design,
     .labelPoint = {752, 456}},
    // 14 trunk
    {.needs = 9,
     .shape = "S 858 430  890 418  917 448  927 505  920 557  896 564  890 522  882 478  862 462"
              "  848 452  D 896 472 914 468  D 902 536 918 534",
     .label = LabelAt::Design,
     .labelPoint = {908, 505},
     .labelZ = 12},
    // 15 eye, 16 tusk, 17 toenails
    {.shape = "E 818 470 9 12  G 821 475 3.5", .fill = kInk},
    {.shape = "S 846 404  874 398  890 414  870 410  850 416", .fill = kIvory},
    {.shape = "E 420 136 8 6  E 448 136 8 6  E 514 134 8 6  E 542 134 8 6  E 664 134 8 6"
              "  E 692 134 8 6  E 750 136 8 6  E 778 136 8 6",
     .fill = kIvory},
    // 18 little flowers in the grass
    {.shape = "E 590 150 7 7  E 582 158 7 7  E 598 158 7 7  E 620 152 7 7  E 612 160 7 7"
              "  E 628 160 7 7",
     .fill = "#ffe066"},
    // 19 another bird
    {.shape = "D 640 640 655 652 668 642 681 652 696 640", .fill = kInk},
    // 20 a butterfly
    {.shape = "E 258 440 16 13  E 282 440 16 13  E 262 418 11 9  E 278 418 11 9  D 270 450 270 410",
     .fill = "#ff8fb1"},
    // 21 grass tufts
    {.shape = "P 232 168  238 190  246 170  252 194  260 170  268 188  274 166", .fill = "#2f8f3a"},
    // 22 a rock
    {.shape = "S 365 140  427 140  432 162  408 180  374 176  D 392 160 404 150",
     .fill = "#b5aca1",
     .at = {395, 157}},
};
// Entry k - 1 gets the number in picture_animal[k], while painting checks needs; the two agree
// only if elements 1 to 8 read 7, 9, 4, 6, 5, 9, 9, 9. Part 4, a drop, takes pencil 5 but shows no
// label, so nine parts can be painted and eight are enough. The search runs downward and stops at
// its first match: with pencil 9 at (752, 456), inside the outline boxes of ear, head and body,
// the first tap paints part 13, the next 12 and the third 2.
constexpr int kElephantLabels[] = {3, 2, 10, 11, 1, 12, 13, 14};

// --- picture 2: the giraffe eats from the tree -----------------------------------------------------
constexpr Part kGiraffe[] = {
    // 1 right branch, 2 trunk, 3 left branch
    {.needs = 10,
     .shape = "P 486 292  516 288  590 520  560 526",
     .label = LabelAt::Design,
     .labelPoint = {540, 428},
     .at = {525, 380}},
    {.needs = 10,
     .shape = "P 466 104  512 104  512 604  466 604  D 480 200 486 228",
     .label = LabelAt::Design,
     .labelPoint = {489, 300},
     .at = {489, 357}},
    {.needs = 10,
     .shape = "P 470 328  490 348  392 500  370 486",
     .label = LabelAt::Design,
     .labelPoint = {436, 400}},
    // 4 a beehive under the branch
    {.needs = 10,
     .shape = "S 360 470  386 452  394 420  382 390  360 382  338 390  326 420  334 452"
              "  D 330 405 390 405  D 330 437 390 437",
     .label = LabelAt::Design,
     .labelPoint = {360, 421}},
    // 5 a log, 6 a rock
    {.needs = 10,
     .shape = "R 520 104 84 38 16  E 596 123 8 14",
     .label = LabelAt::Design,
     .labelPoint = {556, 123}},
    {.needs = 10,
     .shape = "S 612 106  700 106  706 128  676 152  630 148",
     .label = LabelAt::Design,
     .labelPoint = {660, 126}},
    // 7 a bush
    {.needs = 4,
     .shape = "S 184 110  300 106  416 110  414 150  392 178  360 196  316 190  290 198  250 192"
              "  214 178  188 150",
     .label = LabelAt::Local,
     .labelPoint = {124, 54}},
    // 8 to 13 the tree's leaves
    {.needs = 4,
     .shape = "E 232 604 32 30  E 270 620 38 34  E 308 606 32 30  E 270 598 44 26",
     .label = LabelAt::Design,
     .labelPoint = {270, 612}},
    {.needs = 4,
     .shape = "E 362 626 32 30  E 400 642 38 34  E 438 628 32 30  E 400 620 44 26",
     .label = LabelAt::Design,
     .labelPoint = {400, 634}},
    {.needs = 4,
     .shape = "E 490 606 32 30  E 528 622 38 34  E 566 608 32 30  E 528 600 44 26",
     .label = LabelAt::Design,
     .labelPoint = {528, 614}},
    {.needs = 4,
     .shape = "E 292 520 32 30  E 330 536 38 34  E 368 522 32 30  E 330 514 44 26",
     .label = LabelAt::Design,
     .labelPoint = {330, 528}},
    {.needs = 4,
     .shape = "E 418 524 32 30  E 456 540 38 34  E 494 526 32 30  E 456 518 44 26",
     .label = LabelAt::Design,
     .labelPoint = {456, 532}},
    {.needs = 4,
     .shape = "E 546 516 32 30  E 584 532 38 34  E 622 518 32 30  E 584 510 44 26",
     .label = LabelAt::Design,
     .labelPoint = {584, 524}},
    // 14, 15 the two halves of a big leaf: one box, one point, painted together
    {.needs = 4,
     .shape = "P 190 420  194 436  198 451  204 464  211 476  220 485  231 492  244 496  258 499"
              "  274 500  290 500  280 492  270 484  260 476  250 468  240 460  230 452  220 444"
              "  210 436  200 428"},
    {.needs = 4,
     .shape = "P 190 420  206 420  222 421  236 424  249 428  260 435  269 444  276 456  282 469"
              "  286 484  290 500  280 492  270 484  260 476  250 468  240 460  230 452  220 444"
              "  210 436  200 428",
     .label = LabelAt::Design,
     .labelPoint = {252, 446}},
    // 16 a butterfly that never shows
    {.shape = "E 40 40 16 13  E 64 40 16 13", .fill = "#ff8fb1", .parked = true},
    // 17 grass under the giraffe
    {.needs = 4,
     .shape = "P 700 104  930 104  930 134  918 150  906 134  894 152  880 134  866 150  852 134"
              "  838 152  824 134  810 150  796 134  782 152  768 134  754 150  740 134  726 152"
              "  712 134  700 146",
     .label = LabelAt::Design,
     .labelPoint = {815, 120}},
    // 18, 19 birds
    {.needs = 10,
     .shape = "E 880 660 28 15  E 856 670 13 13  P 844 674  832 669  844 665  P 902 662  922 672"
              "  920 654  S 872 668  882 690  896 686  894 668  D 853 673 854 672",
     .label = LabelAt::Design,
     .labelPoint = {882, 657}},
    {.needs = 10,
     .shape = "E 735 690 28 15  E 711 700 13 13  P 699 704  687 699  699 695  P 757 692  777 702"
              "  775 684  S 727 698  737 720  751 716  749 698  D 708 703 709 702",
     .label = LabelAt::Design,
     .labelPoint = {737, 687}},
    // 20 the giraffe's horns
    {.needs = 10,
     .shape = "S 604 696  612 726  628 728  633 710  640 710  648 730  664 728  660 700  646 688"
              "  616 688",
     .label = LabelAt::Design,
     .labelPoint = {634, 714}},
    // 21, 22 hooves
    {.needs = 10, .shape = "R 714 104 82 36 10", .label = LabelAt::Design, .labelPoint = {755, 122}},
    {.needs = 10, .shape = "R 832 104 74 36 10", .label = LabelAt::Design, .labelPoint = {869, 122}},
    // 23, 24 birds
    {.needs = 10,
     .shape = "E 790 610 28 15  E 766 620 13 13  P 754 624  742 619  754 615  P 812 612  832 622"
              "  830 604  S 782 618  792 640  806 636  804 618  D 763 623 764 622",
     .label = LabelAt::Design,
     .labelPoint = {792, 607}},
    {.needs = 10,
     .shape = "E 872 540 28 15  E 848 550 13 13  P 836 554  824 549  836 545  P 894 542  914 552"
              "  912 534  S 864 548  874 570  888 566  886 548  D 845 553 846 552",
     .label = LabelAt::Design,
     .labelPoint = {874, 537}},
    // 25 a pebble
    {.needs = 10,
     .shape = "S 424 106  458 106  460 122  442 134  426 128",
     .label = LabelAt::Design,
     .labelPoint = {442, 119},
     .labelScale = 0.5f},
    // 26 the ground
    {.needs = 10,
     .shape = "P 172 40  928 40  928 104  172 104  D 300 70 330 74  D 520 60 560 64"
              "  D 740 76 770 72",
     .label = LabelAt::Design,
     .labelPoint = {420, 72}},
    // 27 to 33 the giraffe's patches, 34 its eye
    {.needs = 10,
     .shape = "P 647 582  660 600  684 597  697 584  692 563  674 556  653 562",
     .label = LabelAt::Local,
     .labelPoint = {31, 28},
     .z = 11},
    {.needs = 10,
     .shape = "P 683 492  696 510  720 507  733 494  728 473  710 466  689 472",
     .label = LabelAt::Local,
     .labelPoint = {31, 28},
     .z = 11},
    {.needs = 10,
     .shape = "P 723 422  736 440  760 437  773 424  768 403  750 396  729 402",
     .label = LabelAt::Local,
     .labelPoint = {31, 28},
     .z = 11},
    {.needs = 10,
     .shape = "P 775 452  788 470  812 467  825 454  820 433  802 426  781 432",
     .label = LabelAt::Local,
     .labelPoint = {31, 28},
     .z = 11},
    {.needs = 10,
     .shape = "P 781 389  794 407  818 404  831 391  826 370  808 363  787 369",
     .label = LabelAt::Local,
     .labelPoint = {31, 28},
     .z = 11},
    {.needs = 10,
     .shape = "P 837 376  850 394  874 391  887 378  882 357  864 350  843 356",
     .label = LabelAt::Local,
     .labelPoint = {31, 28},
     .z = 11},
    {.needs = 10,
     .shape = "P 620 634  633 652  657 649  670 636  665 615  647 608  626 614",
     .label = LabelAt::Local,
     .labelPoint = {31, 28},
     .z = 11},
    {.shape = "E 624 676 7 8  G 626 679 2.5", .fill = kInk, .z = 11},
    // 35 the giraffe
    {.needs = 2,
     .shape = "S 705 430  740 468  810 475  880 462  905 420  895 370  850 345  770 342  715 360"
              "  R 720 134 32 256 14  R 760 134 32 256 14  R 836 134 32 256 14  R 870 134 32 256 14"
              "  S 700 400  660 520  618 640  640 668  670 650  716 550  762 445  E 612 668 44 30"
              "  S 648 690  682 704  672 680  D 572 660 588 656  D 902 430 918 400 918 362",
     .label = LabelAt::Local,
     .labelPoint = {293, 295},
     .at = {740, 421},
     .labelZ = 12},
};
// Element 1 of picture_animal2 belongs to the giraffe, which takes 2; elements 2 to 10 belong to
// parts taking 4, and 11 to 32 to parts taking 10. Part 14 has a number but no label: it is half
// of the big leaf, and the search does not stop at a match, so the tap that paints part 15 paints
// it too. That makes 33 painted parts from 32 labels. Parts 16 and 34 have no number. The patches
// 27 to 33 have z 11 to stay in front of the giraffe, the later part 35 at z 10.
constexpr int kGiraffeLabels[] = {35, 7,  8,  9, 10, 11, 12, 13, 15, 17, 18, 19, 20, 21, 22, 23,
                                  24, 25, 26, 1, 2,  3,  4,  5,  6,  27, 28, 29, 30, 31, 32, 33};

// --- picture 3: a car --------------------------------------------------------------------------------
constexpr Part kCar[] = {
    // 1 the cabin
    {.needs = 2,
     .shape = "S 372 392  384 560  430 636  582 654  690 640  756 566  792 392",
     .label = LabelAt::Local,
     .labelPoint = {211, 141},
     .at = {582, 521}},
    // 2 back window
    {.shape = "P 424 500  514 500  514 626  462 626  430 590", .fill = kGlass, .at = {469, 563}},
    // 3 the mirror
    {.needs = 1,
     .shape = "S 788 466  818 462  820 492  792 496",
     .label = LabelAt::Local,
     .labelPoint = {23, 25},
     .at = {802, 479}},
    // 4 a sign on the roof
    {.needs = 2, .shape = "R 532 650 96 36 12"},
    // 5 back, 6 front of the car
    {.needs = 2,
     .shape = "P 452 200  222 200  198 224  196 380  214 412  300 420  452 420",
     .label = LabelAt::Design,
     .labelPoint = {340, 310}},
    {.needs = 2,
     .shape = "P 700 200  880 200  904 226  908 362  886 398  800 414  700 420  G 884 362 12",
     .label = LabelAt::Design,
     .labelPoint = {806, 318}},
    // 7 back bumper, 8 front bumper, 9 door
    {.needs = 1,
     .shape = "R 176 196 40 84 14",
     .label = LabelAt::Design,
     .labelPoint = {196, 238},
     .labelScale = 1.1f},
    {.needs = 1, .shape = "R 890 196 36 84 12", .label = LabelAt::Design, .labelPoint = {908, 238}},
    {.needs = 1,
     .shape = "P 452 200  700 200  700 420  452 420  D 662 372 686 372",
     .label = LabelAt::Design,
     .labelPoint = {576, 306}},
    // 10, 11 wheels, 12 front window
    {.shape = "E 320 196 60 60  G 320 196 24", .fill = kInk},
    {.shape = "E 780 196 60 60  G 780 196 24", .fill = kInk},
    {.shape = "P 640 500  742 500  712 580  680 616  640 622", .fill = kGlass},
};
// Elements 1 to 4 of picture_animal3 belong to parts that take pencil 1 and elements 5 to 7 to
// parts that take 2. The roof sign, part 4, also takes 2 but has no label, so eight parts can be
// painted while seven complete the car. One tap may paint several: (400, 400) lies in the outline
// boxes of both the cabin, part 1, and the back, part 5, so pencil 2 colours both and the count
// can go from 6 straight to 8. An exact comparison with 7 would miss that.
constexpr int kCarLabels[] = {3, 7, 8, 9, 1, 5, 6};

// --- picture 4: a rocket among the planets -----------------------------------------------------------
constexpr Part kRocket[] = {
    // 1 the rocket
    {.needs = 2,
     .shape =
         "P 581 300  590 286  600 282  802 282  812 286  821 300  821 520  818 557  811 593  798 626  781 654"
         "  761 676  738 691  714 699  688 699  664 691  641 676  621 654  604 626  591 593  584 557  581 "
         "520",
     .label = LabelAt::Local,
     .labelPoint = {159, 302},
     .at = {701, 491}},
    // 2 the band, 3 the window
    {.needs = 3,
     .shape = "P 583 400  819 400  819 522  583 522",
     .label = LabelAt::Local,
     .labelPoint = {75, 94},
     .at = {700, 461}},
    {.needs = 1,
     .shape = "E 711 443 36 36  D 690 468 711 476 732 468",
     .label = LabelAt::Design,
     .labelPoint = {711, 440},
     .at = {711, 443}},
    // 4 to 11 smoke
    {.needs = 9,
     .shape = "E 560 180 42 34  E 542 214 24 24  E 572 228 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    {.needs = 9,
     .shape = "E 842 180 42 34  E 824 214 24 24  E 854 228 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    {.needs = 9,
     .shape = "E 470 105 42 34  E 452 139 24 24  E 482 153 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    {.needs = 9,
     .shape = "E 560 90 42 34  E 542 124 24 24  E 572 138 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    {.needs = 9,
     .shape = "E 650 80 42 34  E 632 114 24 24  E 662 128 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    {.needs = 9,
     .shape = "E 752 80 42 34  E 734 114 24 24  E 764 128 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    {.needs = 9,
     .shape = "E 842 90 42 34  E 824 124 24 24  E 854 138 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    {.needs = 9,
     .shape = "E 380 92 42 34  E 362 126 24 24  E 392 140 26 26",
     .label = LabelAt::Local,
     .labelPoint = {48, 81}},
    // 12 to 16 planets
    {.needs = 4,
     .shape = "E 290 560 70 70  E 290 560 112 24  D 184 556 290 544 396 556",
     .label = LabelAt::Design,
     .labelPoint = {290, 590}},
    {.needs = 4,
     .shape = "E 232 380 46 46  D 212 396 222 402  D 246 360 256 364",
     .label = LabelAt::Design,
     .labelPoint = {234, 378}},
    {.needs = 4, .shape = "E 424 420 36 36", .label = LabelAt::Design, .labelPoint = {424, 420}},
    {.needs = 4,
     .shape = "E 880 430 38 38  D 866 446 874 452",
     .label = LabelAt::Design,
     .labelPoint = {880, 428}},
    {.needs = 4, .shape = "E 880 636 34 34", .label = LabelAt::Design, .labelPoint = {880, 636}},
    // 17 to 21 asteroids
    {.needs = 10,
     .shape = "S 518 649  500 662  480 665  458 661  454 641  460 625  476 611  498 617  512 630"
              "  D 472 640 476 644",
     .label = LabelAt::Design,
     .labelPoint = {484, 640}},
    {.needs = 10,
     .shape = "S 416 271  398 284  378 287  356 283  352 263  358 247  374 233  396 239  410 252"
              "  D 366 262 370 266",
     .label = LabelAt::Design,
     .labelPoint = {382, 262}},
    {.needs = 10,
     .shape = "S 286 243  268 256  248 259  226 255  222 235  228 219  244 205  266 211  280 224"
              "  D 236 234 240 238",
     .label = LabelAt::Design,
     .labelPoint = {252, 234}},
    {.needs = 10,
     .shape = "S 922 533  904 546  884 549  862 545  858 525  864 509  880 495  902 501  916 514"
              "  D 872 524 876 528",
     .label = LabelAt::Design,
     .labelPoint = {888, 524}},
    {.needs = 10,
     .shape = "S 524 511  506 524  486 527  464 523  460 503  466 487  482 473  504 479  518 492"
              "  D 474 502 478 506",
     .label = LabelAt::Design,
     .labelPoint = {490, 502}},
    // 22, 23 fins (23 is 22 mirrored)
    {.needs = 2,
     .shape = "P 581 420  581 290  560 262  515 238  528 300",
     .label = LabelAt::Design,
     .labelPoint = {558, 318}},
    {.needs = 2,
     .shape = "P 821 420  821 290  842 262  887 238  874 300",
     .label = LabelAt::Design,
     .labelPoint = {844, 318},
     .mirrored = true},
    // 24, 25 the flame
    {.needs = 1,
     .shape = "S 701 130  735 180  752 240  740 285  662 285  650 240  667 180",
     .label = LabelAt::Design,
     .labelPoint = {701, 170}},
    {.needs = 1,
     .shape = "S 701 214  718 246  716 280  686 280  684 246",
     .label = LabelAt::Design,
     .labelPoint = {701, 256},
     .labelScale = 0.5f},
    // 26 the nose, 27 to 29 stars
    {.shape = "S 701 700  730 666  672 666", .fill = "#d6dde2"},
    {.shape = "P 360 705  356 696  346 695  353 688  351 678  360 683  369 678  367 688  374 695"
              "  364 696  P 210 485  206 476  196 475  203 468  201 458  210 463  219 458  217 468"
              "  224 475  214 476",
     .fill = kStar},
    {.shape = "P 600 735  596 726  586 725  593 718  591 708  600 713  609 708  607 718  614 725"
              "  604 726  P 820 715  816 706  806 705  813 698  811 688  820 693  829 688  827 698"
              "  834 705  824 706",
     .fill = kStar},
    {.shape = "P 900 595  896 586  886 585  893 578  891 568  900 573  909 568  907 578  914 585"
              "  904 586  P 420 575  416 566  406 565  413 558  411 548  420 553  429 548  427 558"
              "  434 565  424 566",
     .fill = kStar},
};
// Lists all 25 numbered parts once, grouped by pencil: elements 1 to 3 of picture_animal4 belong
// to number 1, 4 to 6 to number 2, 7 to number 3, 8 to 12 to number 4, 13 to 20 to number 9 and 21
// to 25 to number 10. The needed count is also 25, so no part can be left out. The outer and inner
// flame, parts 24 and 25, both take 1, and a tap where both hit boxes lie paints them together.
// Parts 26 to 29, the nose and the stars, keep their own colours.
constexpr int kRocketLabels[] = {3, 24, 25, 1, 22, 23, 2,  12, 13, 14, 15, 16, 4,
                                 5, 6,  7,  8, 9,  10, 11, 17, 18, 19, 20, 21};

// --- picture 5: a fish -------------------------------------------------------------------------------
constexpr Part kFish[] = {
    // 1 the body
    {.needs = 7,
     .shape = "S 232 405  262 478  330 545  430 596  540 620  640 634  712 636  742 596  752 480"
              "  744 410  700 300  600 228  480 206  360 230  278 300  D 244 384 256 376 270 380"
              "  D 352 300 374 400 352 500",
     .label = LabelAt::Local,
     .labelPoint = {203, 368},
     .at = {483, 413}},
    // 2 the tail
    {.needs = 2,
     .shape = "S 748 470  790 520  860 590  930 604  912 484  930 366  860 378  790 440"
              "  D 800 484 880 484",
     .label = LabelAt::Design,
     .labelPoint = {860, 470},
     .at = {837, 484}},
    // 3 a spot
    {.needs = 1,
     .shape = "E 705 601 22 22",
     .label = LabelAt::Local,
     .labelPoint = {28, 28},
     .at = {705, 601}},
    // 4 a bubble
    {.needs = 5, .shape = "E 230 512 24 24  G 222 520 5", .label = LabelAt::Design, .labelPoint = {232, 510}},
    // 5 a spot
    {.needs = 1, .shape = "E 600 560 22 22", .label = LabelAt::Local, .labelPoint = {28, 28}},
    // 6 a little fish
    {.needs = 6,
     .shape = "E 610 120 46 30  P 650 120  690 146  690 94  D 584 128 585 127",
     .label = LabelAt::Design,
     .labelPoint = {616, 118}},
    // 7 a spot
    {.needs = 1, .shape = "E 660 470 22 22", .label = LabelAt::Local, .labelPoint = {28, 28}},
    // 8 a bubble
    {.needs = 5, .shape = "E 270 592 28 28  G 261 602 6", .label = LabelAt::Design, .labelPoint = {272, 590}},
    // 9 a spot
    {.needs = 1, .shape = "E 560 330 22 22", .label = LabelAt::Local, .labelPoint = {28, 28}},
    // 10 a little fish
    {.needs = 6,
     .shape = "E 830 250 40 26  P 864 250  900 272  900 228  D 808 257 809 256",
     .label = LabelAt::Design,
     .labelPoint = {834, 248}},
    // 11 a spot
    {.needs = 1, .shape = "E 660 330 22 22", .label = LabelAt::Local, .labelPoint = {28, 28}},
    // 12 a bubble
    {.needs = 5, .shape = "E 240 672 24 24  G 232 680 5", .label = LabelAt::Design, .labelPoint = {242, 670}},
    // 13 the fin
    {.needs = 2,
     .shape = "S 430 596  470 660  540 698  600 690  620 640  600 622",
     .label = LabelAt::Design,
     .labelPoint = {544, 656}},
    // 14 the eye, 15 seaweed
    {.shape = "E 300 440 20 22  G 306 448 7", .fill = kInk},
    {.shape = "S 200 44  222 44  236 120  220 200  238 270  214 330  200 260  214 190  196 120",
     .fill = "#4caf50"},
};
// The five spots take elements 1 to 5 of picture_animal5 with number 1; the fin and tail follow
// with 2, the bubbles with 5, the little fish with 6 and the body last with 7. All 13 numbered
// parts are listed and all are needed. The spots lie inside the body's box, and the upward search
// meets the body first. A tap at (560, 330) with pencil 1 finds part 1, sees 7, goes on and paints
// spot 9; with pencil 7 the same tap paints the body.
constexpr int kFishLabels[] = {3, 5, 7, 9, 11, 13, 2, 12, 8, 4, 6, 10, 1};

// The length comes from the array's type, so a count in kPictures follows its table when parts are
// added or removed. A pointer is refused at compile time, where dividing sizes would give a wrong
// number instead. The result is an int, the type the scene's part loops count in, and being
// constexpr it can be used in the static_assert below.
template <int N>
constexpr int countOf(const Part (&)[N]) {
    return N;
}
// The same for the label lists, as an overload for int arrays. A list longer than the picture's
// number array would make the scene read past that array's end, so both must grow together.
template <int N>
constexpr int countOf(const int (&)[N]) {
    return N;
}

// The rows are filled by position, so a new or moved field in Picture must be matched in each of
// them. Row 0 is picture 1. The needed counts 8, 33, 7, 25 and 13 are written by hand against 9,
// 33, 8, 25 and 13 numbered parts; a count above the number of parts that can be painted would
// leave a picture that never completes. The digit in a file pattern is not the picture's number,
// as the first row's pict_2 shows, and the patterns differ in the case of "part", which matters
// where file names are case-sensitive.
const Picture kPictures[kPictureCount] = {
    {"pict_2_part%d.png", countOf(kElephant), kElephant, TapTarget::Part, 0, 0, 0, false, true, true, 8,
     "GOOD JOB IT LOOKS NICE .mp3", 35, kElephantLabels, countOf(kElephantLabels)},
    {"partsNew2_%d.png", countOf(kGiraffe), kGiraffe, TapTarget::Copy, 0.5f, 0.8f, 0, true, false, false, 33,
     "THAT'S CUTE DRAWING .mp3", 30, kGiraffeLabels, countOf(kGiraffeLabels)},
    {"pict_3_Part%d.png", countOf(kCar), kCar, TapTarget::Part, 0, 0, 0, false, false, false, 7,
     "THAT'S SO WONDERFUL PICTURE.mp3", 35, kCarLabels, countOf(kCarLabels)},
    {"pict_4_Part%d.png", countOf(kRocket), kRocket, TapTarget::Copy, 0.6f, 0.6f, 0.8f, false, false, false,
     25, "WOW I LOVED YOUR DRAWING AND PAINTING .mp3", 35, kRocketLabels, countOf(kRocketLabels)},
    {"pict_5_Part%d.png", countOf(kFish), kFish, TapTarget::Part, 0, 0, 0, false, false, false, 13,
     "AW THE PICTURE LOOKS AWESOME .mp3", 35, kFishLabels, countOf(kFishLabels)},
};

// Part numbers are written out in the label lists and decide which picture file a part loads, so
// inserting or deleting a row shifts every part after it. This stops the build when a table
// changes length, as a reminder to adjust the lists, files and needed counts with it. It does not
// notice two rows that change places, nor a change in a label list.
static_assert(countOf(kElephant) == 22 && countOf(kGiraffe) == 35 && countOf(kCar) == 12 &&
              countOf(kRocket) == 29 && countOf(kFish) == 15);

}  // namespace

// The result points into a static table: it stays valid for the whole run, is shared by all
// callers and must not be deleted. Null is the sign for a number out of range, and the scene's
// init() relies on it to fall back to picture 1 before buildPicture() and paint() use the result
// without a test.
const Picture* picture(int imageNo) {
    // Pictures count from 1, so 0 is refused as well as 6, the value image_no has just after the
    // next button is pressed in picture 5.
    if (imageNo < 1 || imageNo > kPictureCount) return nullptr;
    // Picture 1 is row 0 and picture 5 is row 4; the test above keeps the index within the table.
    return &kPictures[imageNo - 1];
}

}  // namespace Phase6_PaintView_pictures
