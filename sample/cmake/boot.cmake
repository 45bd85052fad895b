# What the boot road downloads and shows.

sample_generate(content/FishPackage/Assets/GameRes/Game/game_data.bytes
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sample_game> <OUT> DEPENDS sample_game)

# Water that darkens with depth, shafts of light from above, and a rolling bed of sand.
set(light "(1-Y/H)*(0.82+0.18*sin((X/W+0.25*Y/H)*19)*sin((X/W+0.2*Y/H)*47+1))")
set(sand "clip((Y/H-0.86-0.025*sin(X/W*7)-0.012*sin(X/W*17+2))*150,0,1)")
set(sea "geq=r='lerp(4+30*${light},186,${sand})':g='lerp(40+140*${light},176,${sand})':b='lerp(84+130*${light},132,${sand})'")

# The grain hides the steps in the gradient, and gives the download some weight.
sample_ffmpeg(content/FishPackage/Assets/GameRes/Textures/sea.png
    -f lavfi -i "nullsrc=s=1280x720,format=gbrp,${sea},noise=alls=5:all_seed=1" -frames:v 1 -pix_fmt rgb24)

sample_ffmpeg(content/RawPackage/Assets/RawRes/Audio/surf.wav
    -f lavfi -i "anoisesrc=d=15:c=brown:r=44100:seed=1,tremolo=f=0.2:d=0.7")

sample_ffmpeg(web/kpl/web/update_cover/cover.png
    -f lavfi -i "nullsrc=s=560x280,format=gbrp,${sea}" -frames:v 1 -pix_fmt rgb24)
